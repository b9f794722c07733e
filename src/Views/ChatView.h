#pragma once

#include "Models/ChatBackend.h"
#include "ViewModels/ChatViewModel.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ChatComposerView;
class ChatTranscriptView;
class MessageListModel;
class QAbstractButton;
class QLabel;

// The conversation screen of one employee or team: the transcript, a reconnecting
// banner, an error banner with "Dismiss" and the composer. The screen owns the chat
// model: it starts it each time it is shown and stops it each time it is hidden. It takes
// the waiting first message once, when it is created (trimmed of white space and line
// breaks, kept when anything is left), and the chat model sends it when it starts.
class ChatView : public QWidget {
    Q_OBJECT
public:
    // `environment` gives the chat model its client (the signed-in session's); what it
    // leaves empty the model takes from the application's shared objects.
    ChatView(ChatBackend backend, std::function<std::optional<QString>()> consumeInitial,
             ChatViewModel::Environment environment, QWidget* parent = nullptr);
    ~ChatView() override;

    const ChatBackend& backend() const { return m_backend; }
    // The first message handed over at creation, to be sent first.
    const std::optional<QString>& initialMessage() const { return m_initialMessage; }
    // The other side's display name.
    QString title() const;

    ChatViewModel& chat() const { return *m_chat; }
    ChatComposerView* composer() const { return m_composer; }
    ChatTranscriptView* transcript() const { return m_transcript; }
    QLabel* errorBanner() const { return m_errorText; }
    QAbstractButton* dismissErrorButton() const { return m_dismiss; }

    static inline const QString reconnectingText = QStringLiteral("Reconnecting");
    static inline const QString dismissText = QStringLiteral("Dismiss");

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void syncBanners();
    void applyPalette();

    ChatBackend m_backend;
    std::optional<QString> m_initialMessage;
    std::unique_ptr<ChatViewModel> m_chat;
    std::unique_ptr<MessageListModel> m_list;
    ChatTranscriptView* m_transcript = nullptr;
    QLabel* m_reconnecting = nullptr;
    QWidget* m_error = nullptr;
    QLabel* m_errorText = nullptr;
    QAbstractButton* m_dismiss = nullptr;
    ChatComposerView* m_composer = nullptr;
    bool m_started = false;
};
