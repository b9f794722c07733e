#pragma once

#include "Models/ChatBackend.h"
#include "Views/PlaceholderPanel.h"

#include <functional>
#include <optional>

// The conversation screen of one employee or team. Here a plain panel named after the
// partner; the transcript and the composer come with the chat screens. It takes the
// waiting first message once, when it is created: the text trimmed of white space and
// line breaks, kept when anything is left.
class ChatView : public PlaceholderPanel {
    Q_OBJECT
public:
    ChatView(ChatBackend backend, std::function<std::optional<QString>()> consumeInitial, QWidget* parent = nullptr);

    const ChatBackend& backend() const { return m_backend; }
    // The first message handed over at creation, to be sent first.
    const std::optional<QString>& initialMessage() const { return m_initialMessage; }

private:
    ChatBackend m_backend;
    std::optional<QString> m_initialMessage;
};
