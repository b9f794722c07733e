#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Agents/Agent.h"
#include "Models/Chat/Attachment.h"
#include "Models/Chat/BackgroundRunWatch.h"
#include "Models/Agents/ChatBackend.h"
#include "Models/Chat/ChatMessage.h"
#include "Models/Teams/TeamRosterMember.h"
#include "Net/Http/MultipartFile.h"
#include "Services/Agents/AgentService.h"
#include "Services/Chat/ChatService.h"
#include "Services/Chat/TeamChatService.h"
#include "ViewModels/Chat/ChatCardAnswers.h"
#include "ViewModels/Chat/ChatContext.h"
#include "ViewModels/Chat/ChatHistorySync.h"
#include "ViewModels/Chat/ChatMessageList.h"
#include "ViewModels/Chat/ChatSuggestions.h"
#include "ViewModels/Foundation/WorkInFlight.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class NotificationHub;
class SSEClient;

// One open conversation with an employee or a team. The chat screen builds one per chat
// (identified by `backend().id()`), installs the callbacks, awaits `start()` when it comes
// on screen and calls `stop()` when it leaves. Main thread only.
//
// The chat holds the event stream, merges what it delivers by identifier, knows when the
// employee's turn is complete (also while a background run started from the chat may still
// answer), sends optimistically, stages uploaded files, stops a running turn and marks the
// chat read (debounced, whenever a message that is not the owner's joins the list, by
// whatever path). The rest it owns as collaborators: the message list (`messages`), the
// history and its sync with the service (`history`: pages, heal, catch-up, cache), the
// cards' answers (`cards`) and the suggested prompts (`suggestions`).
//
// Every field notifies through its change signal only when its value changes; the message
// list notifies (`messagesChanged`) after every change, and `messagesVersion` grows by one
// with each. Cancellation is silent. Work still running when the model is destroyed ends
// without touching it. All waiting goes through the sleep and the clock of `Services`.
class ChatViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 messagesVersion READ messagesVersion NOTIFY messagesChanged)
    Q_PROPERTY(qint64 outgoingTailScrollRequest READ outgoingTailScrollRequest NOTIFY outgoingTailScrollRequestChanged)
    Q_PROPERTY(QString input READ input WRITE setInput NOTIFY inputChanged)
    Q_PROPERTY(bool isThinking READ isThinking NOTIFY isThinkingChanged)
    Q_PROPERTY(bool isUploading READ isUploading NOTIFY isUploadingChanged)
    Q_PROPERTY(bool isReconnecting READ isReconnecting WRITE setIsReconnecting NOTIFY isReconnectingChanged)
    Q_PROPERTY(QString liveConversationId READ liveConversationId WRITE setLiveConversationId NOTIFY
                   liveConversationIdChanged)
    Q_PROPERTY(bool isStopping READ isStopping NOTIFY isStoppingChanged)
    Q_PROPERTY(bool isAwaitingBackgroundRun READ isAwaitingBackgroundRun NOTIFY backgroundRunChanged)

public:
    using Clock = ChatTime::Clock;
    using SleepFunction = ChatTime::SleepFunction;
    using ClockFunction = ChatTime::ClockFunction;

    // The event stream of a chat, made with the chat as its parent.
    using StreamMaker = std::function<SSEClient*(QObject* parent)>;

    // What the model runs on: the services of the chat and of its collaborators and the
    // makers of its event stream and of its cards' answers (the session's,
    // src/App/Shell/ChatWiring; without `cards` the chat has no answers on its cards). Absent
    // members below them take the application's own: the history cache and notification hub,
    // cancellableSleep, the steady clock and the system's preferred languages
    // (QLocale::uiLanguages).
    struct Services {
        ChatService chat;
        AgentService agents;
        TeamChatService team;
        ChatHistorySync::Services history;
        ChatCardAnswers::Maker cards;
        ChatSuggestions::Services suggestions;
        StreamMaker stream;
        ChatHistoryCache* cache = nullptr;
        SleepFunction sleep;
        ClockFunction now;
        NotificationHub* hub = nullptr;
        ChatSuggestions::LanguagesFunction preferredLanguages;
        // Prepares arriving messages for the transcript (TranscriptWiring hands the transcript's).
        ChatRenderWarmUp::Function warmUp;
    };

    static constexpr int maxStagedFiles = 5;
    static constexpr qint64 maxFileBytes = 10'485'760; // 10 MiB
    static constexpr std::chrono::milliseconds readDebounce{1200};
    static inline const QString filesNotReadyText =
        QStringLiteral("Files are not ready yet \u2014 wait for the roster to load.");
    // Picked files that are not sent; %1 is the file's name.
    static inline const QString folderRefusedText =
        QStringLiteral("Could not attach \u201C%1\u201D \u2014 folders cannot be attached.");
    static inline const QString unreadableFileText = QStringLiteral("Could not read \u201C%1\u201D.");
    static inline const QString oversizedFileText =
        QStringLiteral("Could not attach \u201C%1\u201D \u2014 files over 10 MB cannot be attached.");

    // Restores the chat from the history cache. A non-empty initial message is sent by
    // `start` after the first history load; until then the chat shows the employee at work.
    ChatViewModel(ChatBackend backend, std::optional<QString> initialMessage, Services services,
                  QObject* parent = nullptr);
    ~ChatViewModel() override;

    ChatHistorySync& history() { return m_history; }
    // The answers on the chat's cards (ChatCardActions::of gives their own type); null for a
    // chat made without them.
    ChatCardAnswers* cards() const { return m_cards.get(); }
    ChatSuggestions& suggestions() { return m_suggestions; }

    // ---- State --------------------------------------------------------------------------

    const ChatBackend& backend() const { return m_context.backend; }
    // Stores and notifies; nothing is reset, reloaded or reconnected.
    void setBackend(ChatBackend backend);

    const QList<ChatMessage>& messages() const { return m_messages.messages(); }
    qint64 messagesVersion() const { return m_messages.version(); }
    // Grows by one for every optimistic copy appended: the transcript scrolls to its end.
    qint64 outgoingTailScrollRequest() const { return m_outgoingTailScrollRequest; }

    const QString& input() const { return m_input; }
    void setInput(QString text);
    // Uploaded files waiting to go with the next message (at most five).
    const QList<Attachment>& staged() const { return m_staged; }

    bool isThinking() const { return m_isThinking; }
    // True while any file of `addFiles` is being read or uploaded.
    bool isUploading() const { return m_uploadsInFlight > 0; }
    int uploadsInFlight() const { return m_uploadsInFlight; }
    bool isReconnecting() const { return m_isReconnecting; }
    void setIsReconnecting(bool on);
    const QString& liveConversationId() const { return m_liveConversationId; }
    void setLiveConversationId(QString id);
    bool isStopping() const { return m_isStopping; }
    // A send, an upload, a stop request or a write of the chat's tools (`work`) has not been
    // answered yet (`workInFlightChanged` when that changes).
    bool hasWorkInFlight() const
    {
        return m_messages.hasUnsent() || isUploading() || m_isStopping || m_work.any();
    }
    // The writes the chat's tools send for it (a goal's cash attestation): each holds it while
    // it runs, so the store keeps this model and the app waits for them before it quits.
    WorkInFlight& work() { return m_work; }

    // The error banner; absent means none. The screen clears it when dismissed.
    const std::optional<QString>& error() const { return m_error; }
    void setError(std::optional<QString> text);

    // The employee's full record (employee chats), loaded at opening when the chat is empty.
    const std::optional<Agent>& detail() const { return m_detail; }
    // The short name of the employee's language model for the header; absent without a
    // detail or a model.
    std::optional<QString> modelLabel() const { return modelLabel(m_detail); }
    // The label for a model identifier: the pay-per-use catalog's label, else its last
    // non-empty segment between slashes ("anthropic/claude-opus-4.7" gives "claude-opus-4.7").
    static std::optional<QString> modelLabel(const std::optional<Agent>& detail);
    // Team chats: member handle key → avatar address; member "id:"/"name:" keys → handle
    // key; "id:"/"name:"/"handle:" keys → employee identifier.
    const QMap<QString, QString>& roster() const { return m_roster; }
    const QMap<QString, QString>& rosterAliases() const { return m_rosterAliases; }
    const QMap<QString, QString>& rosterAgentIDs() const { return m_rosterAgentIDs; }
    // The employee that owns an artifact of the message: the employee of an employee
    // chat; in a team chat the member the message names (by identifier, handle, name or
    // delegation, in that order), if the roster knows it.
    std::optional<QString> artifactAgentID(const ChatMessage& message) const;

    // The background run the chat waits for, if any; while present the chat is thinking.
    const std::optional<BackgroundRunWatch>& backgroundRun() const { return m_backgroundRun; }
    bool isAwaitingBackgroundRun() const { return m_backgroundRun.has_value(); }

    // The chat's own event stream (the screen may tune its back-off; tests do).
    SSEClient& eventStream() const { return *m_sse; }
    // "api/v2/custom-agents/<id>/chat/stream" or "api/v2/orchestrator-chat/<slug>/stream".
    QString streamPath() const;

    // The model's time (ends early with APIError::cancelled), which the screens built on it
    // share so that tests move one clock.
    QCoro::Task<void> sleepFor(std::chrono::milliseconds duration, CancellationToken token) const;
    Clock::time_point now() const { return m_context.time.current(); }

    // ---- Callbacks installed by the screen ------------------------------------------------

    // The stream, a load, a send, an upload or a card's answer was refused as unauthorized.
    const std::function<void()>& onUnauthorized() const { return m_onUnauthorized; }
    void setOnUnauthorized(std::function<void()> callback);
    // The chat has been marked read (at start, then after each run of replies).
    const std::function<void()>& onRead() const { return m_onRead; }
    void setOnRead(std::function<void()> callback);
    // An incoming message shows the employee working in its cloud browser.
    const std::function<void()>& onBrowserActivity() const { return m_onBrowserActivity; }
    void setOnBrowserActivity(std::function<void()> callback);

    // ---- Life cycle ---------------------------------------------------------------------

    // Opens the chat: newest history page, then (unless `stop` came meanwhile) the event
    // stream, the heal poll, the initial message, read marking, the employee detail and
    // the goal reviews. Never fails.
    QCoro::Task<void> start();
    // Ends the stream, the heal poll, the pending read marking, the background-run
    // watchdog and the history loads. Messages and flags stay; `start` may follow.
    void stop();

    // Merges one message by identifier (the stream and the send answer call it).
    void ingest(const ChatMessage& message);
    // Merges a run of messages (what a catch-up brings) in one change of the list: in
    // identifier order, with the owner's messages still on their way after them.
    void ingestRun(const QList<ChatMessage>& run);

    // ---- Turn state ---------------------------------------------------------------------

    // Keeps the chat thinking for up to `timeoutSeconds` or until a newer reply that is
    // not the owner's arrives. A negative or non-finite time-out counts as 0 and ∞ is
    // held for at most a day.
    void expectBackgroundRun(double timeoutSeconds);
    void clearBackgroundRun();
    void recomputeThinking();

    // ---- Sending, files, stopping -------------------------------------------------------

    // Sends the override when given, else the composer text (trimmed), with the staged
    // files. Does nothing while an upload runs or with neither text nor files. Never fails.
    QCoro::Task<void> send(std::optional<QString> textOverride = std::nullopt);
    // Sends `text` (a chip, a card, an announcement) unless a reply is awaited or an upload
    // runs. The composer's draft and staged files stay where they are.
    QCoro::Task<void> sendQuick(QString text);
    // Reads (off the main thread, sizes checked first) and uploads up to the room left of
    // five files; the accepted ones are staged.
    QCoro::Task<void> addFiles(QList<QUrl> files);
    void removeStaged(const Attachment& attachment);
    QCoro::Task<void> stopTurn();
    // Tells the employee this (that an account is connected, say) as the owner's own message;
    // while a reply is awaited the message waits for the turn to end.
    void announce(QString text);

Q_SIGNALS:
    void backendChanged();
    void messagesChanged();
    void outgoingTailScrollRequestChanged();
    void inputChanged();
    void stagedChanged();
    void isThinkingChanged();
    void isUploadingChanged();
    void isReconnectingChanged();
    void liveConversationIdChanged();
    void isStoppingChanged();
    void workInFlightChanged();
    void errorChanged();
    void detailChanged();
    void rosterChanged();
    void rosterAliasesChanged();
    void rosterAgentIDsChanged();
    void backgroundRunChanged();
    void onUnauthorizedChanged();
    void onReadChanged();
    void onBrowserActivityChanged();

private:
    void wireStream();
    void wireCollaborators();
    void restoreFromCache();
    void reportUnauthorized();
    // Schedules the read marking when `added` holds a message that is not the owner's;
    // every path that adds messages to the open chat (the stream, a heal, a catch-up, a
    // merged page) comes here.
    void markReadAfterArrivals(const QList<ChatMessage>& added);
    // What follows messages joining or changing: read marking for the new ones, the end of a
    // background run, the turn state, the cache, browser activity, steps to expand and goal
    // runs to follow.
    void settleArrivals(const QList<ChatMessage>& changed, const QList<ChatMessage>& added);

    // Turn state.
    void setIsThinking(bool on);
    void setBackgroundRun(std::optional<BackgroundRunWatch> watch);
    QCoro::Task<void> runWatchdog(std::chrono::milliseconds timeout, CancellationToken token);

    // Sending and files.
    QCoro::Task<void> performSend(std::optional<QString> textOverride, bool withStaged);
    std::optional<QString> uploadAgentID() const;
    void setStaged(QList<Attachment> staged);
    void setIsStopping(bool on);
    // Reports a change of hasWorkInFlight().
    void noteWorkInFlight();
    void beginUpload();
    void endUpload();
    QCoro::Task<void> requestStop();
    // A send was answered (or failed): a stop that waited for the sends goes out.
    void sendAnswered();
    void restoreAfterFailedSend(qint64 copyId, bool fromComposer, const QString& rawText,
                                const QList<Attachment>& attachments);
    QCoro::Task<void> completeTeamSend(qint64 copyId);
    // The parts of the files that can be sent, and the text naming the first file that
    // cannot (a folder, a file that cannot be read, one over the size limit).
    struct UploadParts {
        QList<MultipartFile> parts;
        std::optional<QString> refusal;
    };
    static UploadParts readUploadParts(const QList<QUrl>& files);
    void flushAnnouncements();
    void scheduleAnnouncementFlush();

    // Read marking.
    QCoro::Task<void> markRead(CancellationToken token);
    void scheduleMarkRead();
    QCoro::Task<void> runReadDebounce(CancellationToken token);

    // Detail and roster.
    QCoro::Task<void> loadDetailIfNeeded();
    void setDetail(std::optional<Agent> detail);
    void applyTeamRoster(const QList<TeamRosterMember>& members);
    void setRoster(QMap<QString, QString> roster);
    void setRosterAliases(QMap<QString, QString> aliases);
    void setRosterAgentIDs(QMap<QString, QString> ids);

    Lifetime m_lifetime;
    ChatContext m_context;
    ChatMessageList m_messages;
    ChatHistorySync m_history;
    std::unique_ptr<ChatCardAnswers> m_cards; // made over the members above, gone before them
    ChatSuggestions m_suggestions;

    qint64 m_outgoingTailScrollRequest = 0;
    QString m_input;
    QList<Attachment> m_staged;
    bool m_isThinking = false;
    int m_uploadsInFlight = 0;
    int m_reservedFileSlots = 0; // files of uploads in flight, counted against the five
    bool m_isReconnecting = false;
    QString m_liveConversationId;
    bool m_isStopping = false;
    bool m_reportedWorkInFlight = false;
    WorkInFlight m_work;
    std::optional<QString> m_error;
    bool m_errorFromRead = false; // the banner is a history read's failure
    std::optional<Agent> m_detail;
    QMap<QString, QString> m_roster;
    QMap<QString, QString> m_rosterAliases;
    QMap<QString, QString> m_rosterAgentIDs;
    qint64 m_tempId = -1;
    std::optional<QString> m_initialMessage;
    bool m_pendingInitialTurn = false;
    bool m_stopAfterSends = false;
    // Announcements that wait for the reply in progress to end, oldest first.
    QStringList m_pendingAnnouncements;
    bool m_announcementFlushQueued = false;

    ChatService m_chat;
    AgentService m_agents;
    TeamChatService m_team;
    SSEClient* m_sse;

    std::function<void()> m_onUnauthorized;
    std::function<void()> m_onRead;
    std::function<void()> m_onBrowserActivity;

    // Background work. Each kind has its own cancellation source; a new run of the same
    // kind cancels the previous one (reset), `stop` cancels the kinds it ends. Sends,
    // uploads and the detail run under the model's lifetime.
    CancellationSource m_startRun; // the running `start`
    CancellationSource m_readRun;  // the pending delayed read marking
    CancellationSource m_watchdogRun;
    std::optional<BackgroundRunWatch> m_backgroundRun;
};
