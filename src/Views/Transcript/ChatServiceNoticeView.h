#pragma once

#include "Models/Cards/MessagePresentation.h"
#include "Views/Cards/ChatPillView.h"

#include <optional>

class CardText;

// The quiet centred pill of a message from the service itself: an information symbol, the
// presentation's title (centred lines) and the time when there is one. Every notice looks
// alike; it has no actions and no state.
class ChatServiceNoticeView : public ChatPillView {
    Q_OBJECT
public:
    ChatServiceNoticeView(const MessagePresentation& presentation, const std::optional<QString>& metaLabel,
                          QWidget* parent = nullptr);

    CardText* timeLabel() const { return m_time; }

private:
    CardText* m_time = nullptr;
};
