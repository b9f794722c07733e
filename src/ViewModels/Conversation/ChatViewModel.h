#pragma once

#include "Models/Agents/Agent.h"
#include "Models/Cards/ApprovalDecision.h"
#include "Models/Cards/ApprovalResolution.h"
#include "Models/Chat/Attachment.h"
#include "Models/Chat/BackgroundRunWatch.h"
#include "Models/Chat/ChatBackend.h"
#include "Models/Chat/ChatMessage.h"
#include "Models/Chat/ChatSurface.h"
#include "Models/Goals/GoalReviewItem.h"
#include "Models/Goals/GoalScope.h"
#include "Models/Cards/PaymentProvider.h"
#include "Net/Http/Cancellation.h"
#include "Net/Http/MultipartFile.h"
#include "Services/Agents/AgentService.h"
#include "Services/Cards/ApprovalService.h"
#include "Services/Chat/ChatService.h"
#include "Services/Goals/GoalService.h"
#include "Services/Memory/MemoryService.h"
#include "Services/Cards/PaymentAccountService.h"
#include "Services/Cards/PhoneVerifyService.h"
#include "Services/Chat/TeamChatService.h"
#include "ViewModels/Cards/CardOutcome.h"
#include "ViewModels/Conversation/ChatHistoryPageGate.h"

#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class APIClient;
class ChatHistoryCache;
class NotificationHub;
class SSEClient;

// One open conversation with an employee or a team. The chat screen builds one per
// chat (identified by `backend().id()`), installs the callbacks, awaits `start()` when
// it comes on screen and calls `stop()` when it leaves. Main thread only.
//
// What it does:
// - restores the chat from the history cache at creation, then loads the newest page
//   from the service (`start`) and reconciles the two;
// - holds the conversation's event stream and merges every "message-insert" by
//   identifier, in whatever order they come;
// - while a reply is awaited (`isThinking`), asks every 8 s for what it may have
//   missed (employee: the messages after the newest one up to which the list has no
//   gap; team: the newest page, merged);
// - when the stream is ready (at opening, after the first page, and again after a drop),
//   asks the same way for what arrived while it was not subscribed and merges it in
//   order, so that nothing sent meanwhile stays missing;
// - pages back from a newest page that does not meet the list held (a cache restored
//   after many new messages, a long drop) until it does, so that nothing shown goes;
//   past `meetingPageLimit` pages the newest ones show alone, so that no run of messages
//   is silently left out;
// - knows when the employee's turn is complete, also while a background run started
//   from the chat may still answer (`expectBackgroundRun`);
// - sends optimistically, stages uploaded files, stops a running turn, marks the chat
//   read (debounced, whenever a message that is not the owner's joins the list, by
//   whatever path), fetches shortened steps in full and pages older history;
// - carries the owner's answers on the chat's cards to the service (goal reviews,
//   approvals, the payment account, memory decisions), keeping busy sets and error
//   texts for the cards that show them;
// - offers suggested prompts above the composer, from the service or built in;
// - knows the employee's model (`modelLabel`) and, in a team chat, which member owns
//   a message's artifact (`artifactAgentID`).
//
// Every field notifies through its change signal only when its value changes; the
// message list notifies (`messagesChanged`) after every change, and `messagesVersion`
// grows by one with each. Cancellation is silent: a cancelled request changes nothing
// and shows nothing. Work still running when the model is destroyed ends without
// touching it.
//
// All waiting (heal interval, read debounce, background-run expiry, suggestion refresh)
// goes through the injectable sleep function and the clock of `Environment`, so that
// tests need not wait in real time.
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
    Q_PROPERTY(bool historyLoaded READ historyLoaded NOTIFY historyLoadedChanged)
    Q_PROPERTY(bool historyReconciled READ historyReconciled NOTIFY historyReconciledChanged)
    Q_PROPERTY(bool hasMoreHistory READ hasMoreHistory NOTIFY hasMoreHistoryChanged)
    Q_PROPERTY(bool isLoadingOlder READ isLoadingOlder NOTIFY isLoadingOlderChanged)
    Q_PROPERTY(bool isAwaitingBackgroundRun READ isAwaitingBackgroundRun NOTIFY backgroundRunChanged)
    Q_PROPERTY(QStringList chatSuggestions READ chatSuggestions NOTIFY chatSuggestionsChanged)

public:
    using Clock = std::chrono::steady_clock;
    // Waits `duration`; ends early with APIError::cancelled when the token is cancelled.
    using SleepFunction = std::function<QCoro::Task<void>(std::chrono::milliseconds, CancellationToken)>;
    using ClockFunction = std::function<Clock::time_point()>;

    using LanguagesFunction = std::function<QStringList()>;

    // What the model runs on. Absent members take the application's own: the shared
    // client, history cache and notification hub, cancellableSleep, the steady clock and
    // the system's preferred languages (QLocale::uiLanguages).
    struct Environment {
        APIClient* api = nullptr;
        ChatHistoryCache* cache = nullptr;
        SleepFunction sleep;
        ClockFunction now;
        NotificationHub* hub = nullptr;
        LanguagesFunction preferredLanguages;
    };

    static constexpr int maxStagedFiles = 5;
    static constexpr qint64 maxFileBytes = 10'485'760; // 10 MiB
    static constexpr std::chrono::milliseconds healInterval{8000};
    static constexpr std::chrono::milliseconds readDebounce{1200};
    static constexpr int suggestionRefreshDelayMs = 1200;
    static constexpr int employeePageSize = 50;
    static constexpr int teamPageSize = 15;
    // The most pages (the newest one included) a newest-page load fetches to meet the
    // messages held; past it the newest pages show alone, with earlier history to page.
    static constexpr int meetingPageLimit = 20;
    static constexpr qsizetype warmUpLimit = 120;
    static inline const QString filesNotReadyText =
        QStringLiteral("Files are not ready yet \u2014 wait for the roster to load.");
    // Picked files that are not sent; %1 is the file's name.
    static inline const QString folderRefusedText =
        QStringLiteral("Could not attach \u201C%1\u201D \u2014 folders cannot be attached.");
    static inline const QString unreadableFileText = QStringLiteral("Could not read \u201C%1\u201D.");
    static inline const QString oversizedFileText =
        QStringLiteral("Could not attach \u201C%1\u201D \u2014 files over 10 MB cannot be attached.");
    static constexpr int goalReviewListLimit = 50;
    static constexpr int maxSuggestions = 8;
    static constexpr int maxSuggestionLength = 48;
    static inline const QString needsWorkWithoutFeedbackText =
        QStringLiteral("Describe what should be changed before requesting a revision.");
    static inline const QString reviewFailedText = QStringLiteral("Could not review the result.");
    static inline const QString approvalAlreadyResolvedText = QStringLiteral("This approval was already resolved.");
    static inline const QString approvalFailedText = QStringLiteral("Approval failed.");
    static inline const QString connectFailedText = QStringLiteral("Could not connect the account.");
    static inline const QString memoryFailedText = QStringLiteral("Could not save. Try again.");
    static inline const QString memoryWithoutAgentText = QStringLiteral("No agent");

    // On the application's shared client and history cache. A non-empty initial message
    // is sent by `start` after the first history load; until then the chat shows the
    // employee at work.
    explicit ChatViewModel(ChatBackend backend, std::optional<QString> initialMessage = std::nullopt,
                           QObject* parent = nullptr);
    ChatViewModel(ChatBackend backend, std::optional<QString> initialMessage, Environment environment,
                  QObject* parent = nullptr);
    ~ChatViewModel() override;

    // The client this chat talks through (the artifact preview reads with it too).
    APIClient& api() const;

    // ---- State --------------------------------------------------------------------------

    const ChatBackend& backend() const { return m_backend; }
    // Stores and notifies; nothing is reset, reloaded or reconnected.
    void setBackend(ChatBackend backend);

    // Ascending identifier wherever the merge rules sort; optimistic copies (negative
    // identifiers) are appended at the end by `send`.
    const QList<ChatMessage>& messages() const { return m_messages; }
    qint64 messagesVersion() const { return m_messagesVersion; }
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
    // A send, an upload or a stop request has not been answered yet (`workInFlightChanged`
    // when that changes).
    bool hasWorkInFlight() const { return !m_unsentCopies.isEmpty() || isUploading() || m_isStopping; }

    // The stream is open and has everything the service stored since the list was last
    // whole: fetched at its "ready" (at opening and after a drop) or delivered since.
    bool isInStep() const { return m_streamInStep; }

    bool historyLoaded() const { return m_historyLoaded; }
    bool historyReconciled() const { return m_historyReconciled; }
    bool hasMoreHistory() const { return m_hasMoreHistory; }
    bool isLoadingOlder() const { return m_isLoadingOlder; }

    // The error banner; absent means none. The screen clears it when dismissed.
    const std::optional<QString>& error() const { return m_error; }
    void setError(std::optional<QString> text);

    // The employee's full record (employee chats).
    const std::optional<Agent>& detail() const { return m_detail; }
    // The short name of the employee's language model for the header; absent without a
    // detail or a model.
    std::optional<QString> modelLabel() const;
    // The label for a model identifier: the pay-per-use catalog's label, else the last
    // piece after a slash ("anthropic/claude-opus-4.7" gives "claude-opus-4.7").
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

    // Card state (approvals and goal reviews).
    const QSet<qint64>& approvalBusy() const { return m_approvalBusy; }
    const QMap<qint64, QString>& approvalErrors() const { return m_approvalErrors; }
    const QList<GoalReviewItem>& goalReviews() const { return m_goalReviews; }
    const QSet<QString>& goalReviewBusy() const { return m_goalReviewBusy; }
    const QMap<QString, QString>& goalReviewErrors() const { return m_goalReviewErrors; }

    const QStringList& chatSuggestions() const { return m_chatSuggestions; }
    bool chatSuggestionsRequested() const { return m_chatSuggestionsRequested; }

    // The background run the chat waits for, if any; while present the chat is thinking.
    const std::optional<BackgroundRunWatch>& backgroundRun() const { return m_backgroundRun; }
    bool isAwaitingBackgroundRun() const { return m_backgroundRun.has_value(); }

    // The chat's own event stream (the screen may tune its back-off; tests do).
    SSEClient& eventStream() const { return *m_sse; }
    // "api/v2/custom-agents/<id>/chat/stream" or "api/v2/orchestrator-chat/<slug>/stream".
    QString streamPath() const;

    // ---- Callbacks installed by the screen ------------------------------------------------

    // The stream, a heal, a send or an upload was refused as unauthorized.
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
    // stream, the heal loop, the initial message, read marking, the employee detail and
    // the goal reviews. Never fails.
    QCoro::Task<void> start();
    // Ends the stream, the heal loop, the pending read marking, the background-run
    // watchdog and the history loads. Messages and flags stay; `start` may follow.
    void stop();

    // ---- Messages -----------------------------------------------------------------------

    // Merges one message by identifier (the stream and the send answer call it).
    void ingest(const ChatMessage& message);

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

    // ---- History ------------------------------------------------------------------------

    // The newest page, replacing (merge false) or merging into (true) the list. A call
    // while a load runs waits for it and loads nothing of its own.
    QCoro::Task<void> loadHistory(bool merge);
    // One older page in front of the list; true when a page came back and was applied.
    QCoro::Task<bool> loadOlderHistory();

    // The model's time: its sleep (ends early with APIError::cancelled) and its clock, which
    // the screens built on it share so that tests move one clock.
    QCoro::Task<void> sleepFor(std::chrono::milliseconds duration, CancellationToken token) const;
    Clock::time_point now() const;

    // ---- Cards ------------------------------------------------------------------------
    // Each answer runs once at a time per card (the busy sets), never fails, and changes
    // nothing when its request is cancelled.

    // Sends the owner's decision on a goal result ("accept", or "needs_work" with what
    // should change), then reloads the reviews and the newest history.
    QCoro::Task<void> submitGoalReview(GoalReviewItem item, QString decision, QString feedback);
    // The goal results waiting for review; a failed request changes nothing.
    QCoro::Task<void> refreshGoalReviews();
    // Answers the approval that the message asks for; the card shows its outcome at once.
    QCoro::Task<void> resolveApproval(qint64 messageID, ApprovalDecision decision);
    // Connects the owner's payment account with the typed key fields.
    QCoro::Task<CardOutcome> connectPaymentAccount(PaymentProvider provider, QMap<QString, QString> values);
    // Tells the employee the account is connected, as the owner's own message; while a
    // reply is awaited the message waits for the turn to end.
    void announcePaymentsConnected(PaymentProvider provider);
    // Passes one answer of a phone hand-over on; a failure's text is the card's line.
    QCoro::Task<CardOutcome> submitPhoneVerification(PhoneVerifyCard card, QString agentID,
                                                     std::optional<QString> teamSlug, QString action, QString value);
    static QString paymentsConnectedText(PaymentProvider provider);
    // The owner's memory decisions on an employee's card (not in team chats).
    QCoro::Task<CardOutcome> undoMemoryWrite(qint64 messageId);
    QCoro::Task<CardOutcome> decideMemoryPromotion(qint64 messageId, QString choice);
    QCoro::Task<CardOutcome> resolveMemoryConflict(qint64 messageId, QString choice);

    // ---- Suggestions --------------------------------------------------------------------

    // Asks the service for suggested prompts; the built-in ones fill in when it offers
    // none and none are shown. Never fails.
    QCoro::Task<void> loadChatSuggestions();
    // (Re)schedules one suggestion load after the delay; `stop` leaves it running.
    void scheduleChatSuggestionRefresh(int afterMilliseconds);
    // The language the suggestions are asked in: an employee's own response language
    // (lower-cased) unless it is "mixed"; otherwise the first preferred language's first
    // two letters ("en" when there is none).
    static QString suggestionLanguage(const ChatBackend& backend, const QStringList& preferredLanguages);
    // Short, distinct chips: white space runs made one space, a short "label — " lead
    // dropped, cut at a word to 48 characters, at least 4 characters, case-insensitively
    // unique, at most 8.
    static QStringList normalizeChatSuggestions(const QStringList& suggestions);
    // The built-in chips in the language (English when it has none), the fourth one
    // replaced for a team chat.
    static QStringList fallbackChatSuggestions(const QString& language, bool team);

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
    void historyLoadedChanged();
    void historyReconciledChanged();
    void hasMoreHistoryChanged();
    void isLoadingOlderChanged();
    void errorChanged();
    void detailChanged();
    void rosterChanged();
    void rosterAliasesChanged();
    void rosterAgentIDsChanged();
    void approvalBusyChanged();
    void approvalErrorsChanged();
    void goalReviewsChanged();
    void goalReviewBusyChanged();
    void goalReviewErrorsChanged();
    void chatSuggestionsChanged();
    void backgroundRunChanged();
    void onUnauthorizedChanged();
    void onReadChanged();
    void onBrowserActivityChanged();

private:
    enum class Failure { Cancelled, Unauthorized, Other };
    // How the last newest-page load for this chat ended (Dropped: superseded or cancelled).
    enum class LoadOutcome { None, Succeeded, Failed, Unauthorized, Dropped };
    static Failure classify(std::exception_ptr error);

    ChatSurface surface() const;
    GoalScope scope() const;
    bool isTeam() const;
    QString agentId() const;  // employee chats
    QString teamSlug() const; // team chats

    // Message list bookkeeping.
    void setMessages(QList<ChatMessage> messages);
    void messagesDidChange();
    std::optional<qsizetype> messageIndex(qint64 id);
    void sortMessages();
    bool removeMessagesWithId(qint64 id);
    void storeMessagesInCache();

    // Ingest and healing.
    void applyDelta(const QList<ChatMessage>& delta);
    // Schedules the read marking when `added` holds a message that is not the owner's;
    // every path that adds messages to the open chat (the stream, a heal, a catch-up, a
    // merged page) goes through it.
    void markReadAfterArrivals(const QList<ChatMessage>& added);
    void startHealPoll();
    QCoro::Task<void> healLoop(CancellationToken token);
    QCoro::Task<void> healOnce(CancellationToken token);
    // The newest identifier up to which the list is known to hold every service message
    // (before the service confirmed any: the newest one held); what a "since" asks after.
    std::optional<qint64> wholeUpTo() const;
    void raiseWholeUpTo(qint64 id);

    // Catching up after the stream came back.
    void streamReady();
    void streamReconnecting();
    void streamBroke();
    void streamMessage(const ChatMessage& message);
    void catchUp();
    QCoro::Task<void> runCatchUp(qint64 generation, CancellationToken token);

    // Turn state.
    void setIsThinking(bool on);
    void setBackgroundRun(std::optional<BackgroundRunWatch> watch);
    QCoro::Task<void> runWatchdog(std::chrono::milliseconds timeout, CancellationToken token);
    QCoro::Task<void> runSuggestionRefresh(std::chrono::milliseconds delay, CancellationToken token);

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

    // Read marking and step expansion.
    QCoro::Task<void> markRead(CancellationToken token);
    void scheduleMarkRead();
    QCoro::Task<void> runReadDebounce(CancellationToken token);
    // Fetches the full text of a shortened step; it replaces the step only while the step
    // is still the version it was asked for.
    void expandStep(const ChatMessage& step);
    QCoro::Task<void> runExpandStep(ChatMessage step);

    // History.
    struct HistoryPage {
        QList<ChatMessage> messages;
        std::optional<bool> hasMore;
        std::optional<QList<TeamRosterMember>> members; // team chats
    };
    // One page of the chat: the newest, or the one before `before`.
    QCoro::Task<HistoryPage> fetchHistoryPage(std::optional<qint64> before, CancellationToken token);
    // True when `pages` reach back to the newest message up to which the list is whole, or
    // there is nothing held (or fetched) to meet.
    bool reachesHeldMessages(const QList<ChatMessage>& pages) const;
    QCoro::Task<void> performLoadHistory(bool merge, QString backendID, CancellationToken token);
    // Waits for the newest-page load in flight, if any, and loads nothing of its own: a
    // caller that needs a page fetched after some moment waits for this, then loads.
    QCoro::Task<void> settleHistoryLoad();
    void applyHistory(QList<ChatMessage> page, bool merge, std::optional<bool> hasMore);
    QCoro::Task<bool> fetchOlderHistory(qint64 before, QString backendID, CancellationToken token);
    void prependHistory(QList<ChatMessage> page, bool hasMore);
    void applyTeamRoster(const QList<TeamRosterMember>& members);
    void setHistoryLoaded(bool on);
    void setHistoryReconciled(bool on);
    void setHasMoreHistory(bool on);
    void setIsLoadingOlder(bool on);
    void reportLoadFailure(std::exception_ptr failure);

    // Cards.
    // What a card shows for a failed answer; nothing for a cancellation, and nothing for a
    // refused session, which goes to `onUnauthorized` (the model may be gone after it).
    std::optional<QString> cardFailure(std::exception_ptr failure, const QString& fallback);
    // Merges a newest page fetched from now on: a load already out was taken before now, so
    // it is waited for, and then one of its own goes out.
    QCoro::Task<void> loadHistoryFromNow();
    void applyApprovalResolution(qint64 messageID, const ApprovalResolution& resolution, ApprovalDecision decision);
    void setApprovalBusy(qint64 messageID, bool busy);
    void setApprovalError(qint64 messageID, std::optional<QString> text);
    void setGoalReviewBusy(const QString& runId, bool busy);
    void setGoalReviewError(const QString& runId, std::optional<QString> text);
    enum class MemoryAction { undo, promote, resolve };
    QCoro::Task<CardOutcome> memoryDecision(MemoryAction action, qint64 messageId, std::optional<QString> choice);
    void flushAnnouncements();
    void scheduleAnnouncementFlush();

    // Suggestions.
    void setChatSuggestions(QStringList suggestions);
    QStringList preferredLanguages() const;

    // Detail, render caches.
    QCoro::Task<void> loadDetailIfNeeded();
    void setDetail(std::optional<Agent> detail);
    void setRoster(QMap<QString, QString> roster);
    void setRosterAliases(QMap<QString, QString> aliases);
    void setRosterAgentIDs(QMap<QString, QString> ids);
    void setGoalReviews(QList<GoalReviewItem> reviews);
    void setGoalReviewErrors(QMap<QString, QString> errors);
    void warmRenderCaches(const QList<ChatMessage>& messages) const;
    static void prewarmRenderCaches(const QList<ChatMessage>& messages, ChatSurface surface);

    void wireSSE();

    // False once the object is being destroyed; coroutines check it after every await.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    Environment m_env;
    ChatHistoryCache* m_cache;

    ChatBackend m_backend;
    QList<ChatMessage> m_messages;
    qint64 m_messagesVersion = 0;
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
    bool m_historyLoaded = false;
    bool m_historyReconciled = false;
    bool m_hasMoreHistory = false;
    bool m_isLoadingOlder = false;
    std::optional<QString> m_error;
    std::optional<Agent> m_detail;
    QMap<QString, QString> m_roster;
    QMap<QString, QString> m_rosterAliases;
    QMap<QString, QString> m_rosterAgentIDs;
    QSet<qint64> m_approvalBusy;
    QMap<qint64, QString> m_approvalErrors;
    QList<GoalReviewItem> m_goalReviews;
    QSet<QString> m_goalReviewBusy;
    QMap<QString, QString> m_goalReviewErrors;
    QSet<qint64> m_seenIds;
    std::optional<QHash<qint64, qsizetype>> m_indexById;
    qint64 m_tempId = -1;
    // Optimistic copies whose send has not completed: a merged page keeps them.
    QSet<qint64> m_unsentCopies;
    // Every service message up to this identifier is held (or was paged out): set by
    // newest pages, "since" replies and the stream while it is in step. A send's own
    // answer does not raise it: the stream may have missed messages before it.
    qint64 m_wholeUpTo = 0;
    std::optional<QString> m_initialMessage;
    bool m_pendingInitialTurn = false;
    bool m_stopAfterSends = false;

    ChatService m_chat;
    AgentService m_agents;
    TeamChatService m_team;
    ApprovalService m_approvals;
    GoalService m_goals;
    PaymentAccountService m_paymentAccounts;
    PhoneVerifyService m_phoneVerify;
    MemoryService m_memory;
    SSEClient* m_sse;
    NotificationHub* m_hub;

    std::function<void()> m_onUnauthorized;
    std::function<void()> m_onRead;
    std::function<void()> m_onBrowserActivity;

    // Background work. Each kind has its own cancellation source; a new run of the same
    // kind cancels the previous one (reset), `stop` cancels the kinds it ends.
    CancellationSource m_life;       // until destruction: sends, uploads, expansions, cards
    CancellationSource m_startRun;   // the running `start`
    CancellationSource m_readRun;    // the pending delayed read marking
    CancellationSource m_healRun;    // the heal loop
    // Stream continuity. In step: every message since the list was last made whole has
    // come over the stream. A reconnection puts it out of step until a catch-up succeeds.
    bool m_streamInStep = false;
    bool m_streamReadySinceStart = false;
    bool m_catchUpDue = false;
    CancellationSource m_catchUpRun;
    qint64 m_catchUpGeneration = 0;
    CancellationSource m_watchdogRun;
    bool m_watchdogActive = false;
    std::optional<BackgroundRunWatch> m_backgroundRun;
    CancellationSource m_historyRun;
    std::optional<QFuture<void>> m_historyLoadTask; // finishes when the load in flight ends
    qint64 m_historyLoadGeneration = 0;
    LoadOutcome m_lastHistoryLoad = LoadOutcome::None;
    CancellationSource m_olderRun;
    bool m_olderHistoryTaskActive = false;
    qint64 m_olderHistoryGeneration = 0;
    ChatHistoryPageGate m_olderPageGate;
    QStringList m_chatSuggestions;
    std::optional<QString> m_chatSuggestionHash;
    CancellationSource m_suggestionRun;
    bool m_chatSuggestionsRequested = false;
    qint64 m_suggestionLoadGeneration = 0; // an answer to an older load is dropped
    qint64 m_goalReviewGeneration = 0;     // likewise for the review list
    // Announcements that wait for the reply in progress to end, oldest first.
    QStringList m_pendingAnnouncements;
    bool m_announcementFlushQueued = false;
};
