#pragma once

#include "Models/Agents/ChatBackend.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/ChatScreen/ChatModelStore.h"
#include "Views/ChatScreen/ChatHeaderView.h"
#include "Views/Voice/VoiceCallView.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ChatComposerView;
class ChatHeaderView;
class ChatModelStore;
class ChatScreenModel;
class SidePanelModel;
class ChatTranscriptView;
class MessageListModel;
class QAbstractButton;
class QLabel;

// The conversation screen of one employee or team: the header, the transcript, a
// reconnecting banner, an error banner with "Dismiss" and the composer. What it knows
// besides the conversation (notifications, roster, where links and artifacts open, the
// start and stop order) is its screen model's. The screen starts the chat
// model each time it is shown and stops it each time it is hidden. It takes the waiting
// first message once, when it is created (trimmed of white space and line breaks, kept
// when anything is left), and the chat model sends it when it starts.
//
// The chat model and the screen model come from the session's store when there is one, so
// that they outlive the screen: a send or an upload in flight completes in its own chat while
// another chat is on screen, and the draft, the composer's tools and the header panels are
// there again as they were left when the chat is opened again.
class ChatView : public QWidget {
    Q_OBJECT
public:
    using ConsumeInitial = std::function<std::optional<QString>()>;

    // The chat model is the store's (kept or new).
    ChatView(ChatBackend backend, ConsumeInitial consumeInitial, ChatModelStore& store, QWidget* parent = nullptr);
    // A chat model and screen model of the screen's own on `services` (the signed-in
    // session's); what they leave empty the models take from the application's shared objects.
    ChatView(ChatBackend backend, ConsumeInitial consumeInitial, ChatModelStore::Services services,
             QWidget* parent = nullptr);
    ~ChatView() override;

    const ChatBackend& backend() const { return m_backend; }
    // The first message handed over at creation, to be sent first.
    const std::optional<QString>& initialMessage() const { return m_initialMessage; }
    // The other side's display name.
    QString title() const;

    ChatViewModel& chat() const { return *m_chat; }
    ChatScreenModel& screen() const { return *m_screen; }
    // The main window's side panel, where links and documents of the chat open.
    void setSidePanel(SidePanelModel* panel);
    // What the header's Memory pill shows for the employee of the chat.
    void setMemoryPanelMaker(std::function<QWidget*(const QString& agentId, const QString& agentName)> make);
    // What the header's Memory pill shows for a team chat, given its members.
    void setTeamMemoryPanelMaker(ChatHeaderView::TeamMemoryPanelMaker make);
    // What the header's Calendar and Metrics pills show for the employee of the chat.
    void setCalendarPanelMaker(ChatHeaderView::AgentPanelMaker make);
    void setMetricsPanelMaker(ChatHeaderView::AgentPanelMaker make);
    void setPhonePanelMaker(ChatHeaderView::AgentPanelMaker make);
    void setEmailPanelMaker(ChatHeaderView::AgentPanelMaker make);
    void setServicesPanelMaker(ChatHeaderView::AgentPanelMaker make);
    void setContactsPanelMaker(ChatHeaderView::AgentPanelMaker make);
    // The artifact preview sheet while one is shown.
    ChatComposerView* composer() const { return m_composer; }
    ChatHeaderView* header() const { return m_header; }
    // The voice call sheet while it is shown.
    VoiceCallView* callSheet() const { return m_call; }
    // The main window's sidebar is collapsed: the header starts further right.
    void setSidebarCollapsed(bool collapsed);
    ChatTranscriptView* transcript() const { return m_transcript; }
    QLabel* errorBanner() const { return m_errorText; }
    QAbstractButton* dismissErrorButton() const { return m_dismiss; }

    static inline const QString dismissText = QStringLiteral("Dismiss");

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ChatView(ChatBackend backend, std::optional<QString> initialMessage, ChatModelStore* store,
             std::optional<ChatModelStore::Services> services, QWidget* parent);
    // Hands the screen model this screen's image preview and artifact action.
    void lendToScreen();
    void syncBanners();
    // Presents the voice call sheet the header's Call pill asked for.
    void syncCall();
    void applyPalette();

    ChatBackend m_backend;
    std::optional<QString> m_initialMessage;
    std::shared_ptr<ChatViewModel> m_chat;
    std::shared_ptr<ChatScreenModel> m_screen;
    std::unique_ptr<MessageListModel> m_list;
    ChatHeaderView* m_header = nullptr;
    QPointer<VoiceCallView> m_call;
    ChatTranscriptView* m_transcript = nullptr;
    QWidget* m_reconnecting = nullptr;
    QWidget* m_error = nullptr;
    QLabel* m_errorText = nullptr;
    QAbstractButton* m_dismiss = nullptr;
    ChatComposerView* m_composer = nullptr;
    // This screen made the screen model appear and has not hidden since.
    bool m_appeared = false;
};
