// The chat model's state, life cycle, event stream, message ingest and turn state, and how
// it wires its collaborators. Sending, files, stopping and read marking are in
// ChatViewModelSending.cpp; the employee detail and the team roster in
// ChatViewModelRoster.cpp.

#include "ViewModels/Chat/ChatViewModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Chat/ChatHistoryCache.h"
#include "Models/Chat/ChatStreamEvent.h"
#include "Models/Chat/ConversationTail.h"
#include "Net/Http/PathSegment.h"
#include "Net/Stream/SSEClient.h"
#include "Services/Foundation/NotificationHub.h"
#include "ViewModels/Chat/ChatRenderWarmUp.h"
#include "ViewModels/Foundation/PropertyChange.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Gathers what the chat's collaborators share. The cache pointer is never null afterwards, which
// restoreFromCache() relies on when it dereferences it. An absent sleep or clock is passed on as
// it is, because ChatTime supplies the defaults.
ChatContext contextOf(ChatBackend backend, const ChatViewModel::Services& services)
{
    ChatContext context{std::move(backend)};
    context.cache = services.cache ? services.cache : &ChatHistoryCache::shared();
    context.time = ChatTime{services.sleep, services.now};
    context.warmUp = services.warmUp;
    return context;
}

} // namespace

// ---- Creation ----------------------------------------------------------------------------

ChatViewModel::ChatViewModel(ChatBackend backend, std::optional<QString> initialMessage, Services services,
                             QObject* parent)
    : QObject(parent),
      m_context(contextOf(std::move(backend), services)),
      m_messages(m_context),
      m_history(m_context, m_messages, [this] { return m_isThinking; }, std::move(services.history)),
      m_suggestions(m_context, std::move(services.preferredLanguages), std::move(services.suggestions)),
      m_chat(std::move(services.chat)),
      m_agents(std::move(services.agents)),
      m_team(std::move(services.team)),
      m_sse(services.stream(this))
{
    // Set directly, as nobody can be connected to the model yet. The pending flag makes
    // recomputeThinking() answer true, so restoring a finished conversation below does not switch
    // the indicator off before start() sends the message.
    if (initialMessage && !initialMessage->isEmpty()) {
        m_initialMessage = std::move(initialMessage);
        m_pendingInitialTurn = true;
        m_isThinking = true;
    }
    // Cards are optional, so each later use tests m_cards. They are given m_work too, so what they
    // count there reaches noteWorkInFlight() through the connection below.
    if (services.cards)
        m_cards = services.cards(ChatCardAnswers::Chat{m_context, m_messages, m_history,
                                                       services.hub ? *services.hub : NotificationHub::shared(), m_work});
    // Wiring precedes the restore, so that whatever the restored list and history signal already
    // reaches this model.
    wireStream();
    wireCollaborators();
    connect(&m_work, &WorkInFlight::changed, this, &ChatViewModel::noteWorkInFlight);
    restoreFromCache();
}

ChatViewModel::~ChatViewModel()
{
    // Ending the lifetime first makes every coroutine that wakes later see its watch fail. The
    // handlers capture `this`, so they are cleared before the members go.
    m_lifetime.end();
    m_sse->stop();
    m_sse->onReady = nullptr;
    m_sse->onEvent = nullptr;
    m_sse->onReconnect = nullptr;
    m_sse->onUnauthorized = nullptr;
    // The collaborators and the cancellation sources cancel what still runs as they go;
    // those coroutines wake, find their owner gone and end.
}

void ChatViewModel::restoreFromCache()
{
    // What the history cache remembers of this chat, each entry read afresh.
    ChatHistoryCache& cache = *m_context.cache;
    const QString key = m_context.backend.id();
    // Without cached messages neither the history nor the turn state is touched; the detail and
    // the roster below are restored independently of them.
    if (const auto entry = cache.touched(key); entry && entry->messages) {
        m_messages.restore(*entry->messages);
        ChatRenderWarmUp::warmTail(m_context.warmUp, m_messages.messages(), m_context.surface());
        const auto again = cache.touched(key);
        // An entry that does not record `hasMore` is restored as false.
        m_history.restored(again && again->hasMore.value_or(false));
        recomputeThinking();
    }
    if (const auto entry = cache.touched(key); entry && entry->detail)
        m_detail = entry->detail;
    if (const auto entry = cache.touched(key); entry && entry->roster)
        m_roster = *entry->roster;
    if (const auto entry = cache.touched(key); entry && entry->rosterIDs)
        m_rosterAgentIDs = *entry->rosterIDs;
}

void ChatViewModel::wireStream()
{
    // The stream client calls these on the main thread, so the model reacts at once. The
    // pre-parse of a streamed message goes to the thread pool before it is merged.
    const ChatSurface streamSurface = m_context.surface();
    // Being ready clears the reconnecting state before the history is told, so the catch-up it may
    // start runs with the chat shown as connected.
    m_sse->onReady = [this] {
        setIsReconnecting(false);
        m_history.streamReady();
    };
    m_sse->onReconnect = [this] {
        m_history.streamBroke();
        setIsReconnecting(true);
    };
    m_sse->onEvent = [this, streamSurface](const SSERawEvent& event) {
        // Events that carry no inserted message are dropped here, before the history or the list
        // sees them.
        const auto message = ChatStreamEvent::insertedMessage(event);
        if (!message)
            return;
        ChatRenderWarmUp::warm(m_context.warmUp, {*message}, streamSurface);
        m_history.streamDelivered(*message);
        ingest(*message);
    };
    m_sse->onUnauthorized = [this] { reportUnauthorized(); };
}

void ChatViewModel::wireCollaborators()
{
    connect(&m_messages, &ChatMessageList::changed, this, &ChatViewModel::messagesChanged);
    // The history has already changed the list when this arrives, so only the turn state and the
    // read mark follow; nothing is merged again.
    connect(&m_history, &ChatHistorySync::listChanged, this, [this](const QList<ChatMessage>& arrived) {
        recomputeThinking();
        markReadAfterArrivals(arrived);
    });
    // What the stream missed joins in one change, in order, as the stream would have
    // delivered it.
    connect(&m_history, &ChatHistorySync::caughtUp, this, &ChatViewModel::ingestRun);
    connect(&m_history, &ChatHistorySync::teamMembersLoaded, this, &ChatViewModel::applyTeamRoster);
    // A banner about reading the history (a page, the heal, the catch-up) goes once a read
    // succeeds again; one about a send or an upload stays until the owner dismisses it.
    connect(&m_history, &ChatHistorySync::failed, this, [this](const QString& text) {
        // The order matters: setError() clears m_errorFromRead, so the flag is raised after it. A
        // later send error goes through setError() alone, which lowers the flag and keeps
        // readSucceeded from removing that banner.
        setError(text);
        m_errorFromRead = true;
    });
    connect(&m_history, &ChatHistorySync::readSucceeded, this, [this] {
        if (m_errorFromRead)
            setError(std::nullopt);
    });
    connect(&m_history, &ChatHistorySync::unauthorized, this, &ChatViewModel::reportUnauthorized);
    if (m_cards)
        connect(m_cards.get(), &ChatCardAnswers::unauthorized, this, &ChatViewModel::reportUnauthorized);
}

void ChatViewModel::reportUnauthorized()
{
    if (const auto callback = m_onUnauthorized) // a copy: the model may be gone after it
        callback();
}

// ---- Small helpers -----------------------------------------------------------------------

QString ChatViewModel::streamPath() const
{
    // The path is built from the backend at the time of the call: agent id 7 gives
    // "api/v2/custom-agents/7/chat/stream".
    if (m_context.isTeam())
        return QStringLiteral("api/v2/orchestrator-chat/") + pathSegment(m_context.teamSlug())
            + QStringLiteral("/stream");
    return QStringLiteral("api/v2/custom-agents/") + pathSegment(m_context.agentId()) + QStringLiteral("/chat/stream");
}

QCoro::Task<void> ChatViewModel::sleepFor(std::chrono::milliseconds duration, CancellationToken token) const
{
    return m_context.time.sleepFor(duration, std::move(token));
}

// ---- Setters -----------------------------------------------------------------------------

void ChatViewModel::setBackend(ChatBackend backend)
{
    // Nothing here restarts the stream: one already running keeps the path that start() gave it.
    if (changes(m_context.backend, std::move(backend)))
        Q_EMIT backendChanged();
}

void ChatViewModel::setInput(QString text)
{
    if (changes(m_input, std::move(text)))
        Q_EMIT inputChanged();
}

void ChatViewModel::setStaged(QList<Attachment> staged)
{
    if (changes(m_staged, std::move(staged)))
        Q_EMIT stagedChanged();
}

void ChatViewModel::setIsThinking(bool on)
{
    // The early return makes the flush below run only on a change from thinking to idle, not each
    // time idle is confirmed.
    if (!changes(m_isThinking, on))
        return;
    Q_EMIT isThinkingChanged();
    if (!on)
        scheduleAnnouncementFlush(); // a turn has ended: what waited for it may go now
}

void ChatViewModel::setIsReconnecting(bool on)
{
    if (changes(m_isReconnecting, on))
        Q_EMIT isReconnectingChanged();
}

void ChatViewModel::setLiveConversationId(QString id)
{
    if (changes(m_liveConversationId, std::move(id)))
        Q_EMIT liveConversationIdChanged();
}

void ChatViewModel::setIsStopping(bool on)
{
    if (changes(m_isStopping, on))
        Q_EMIT isStoppingChanged();
    // Called even when the flag did not change; it compares with the last reported value and stays
    // silent if that still holds.
    noteWorkInFlight();
}

void ChatViewModel::noteWorkInFlight()
{
    // m_reportedWorkInFlight holds the value last announced. Several sources call this, and the
    // comparison makes one signal of each change, which ChatModelStore uses to tell when work has
    // settled.
    if (changes(m_reportedWorkInFlight, hasWorkInFlight()))
        Q_EMIT workInFlightChanged();
}

void ChatViewModel::setError(std::optional<QString> text)
{
    // Any new text, or none, starts as not coming from a read; the handler for failed reads raises
    // the flag afterwards.
    m_errorFromRead = false;
    if (changes(m_error, std::move(text)))
        Q_EMIT errorChanged();
}

void ChatViewModel::setBackgroundRun(std::optional<BackgroundRunWatch> watch)
{
    if (changes(m_backgroundRun, std::move(watch)))
        Q_EMIT backgroundRunChanged();
}

void ChatViewModel::setOnUnauthorized(std::function<void()> callback)
{
    // std::function objects cannot be compared, so the callback setters signal on every call.
    m_onUnauthorized = std::move(callback);
    Q_EMIT onUnauthorizedChanged();
}

void ChatViewModel::setOnRead(std::function<void()> callback)
{
    m_onRead = std::move(callback);
    Q_EMIT onReadChanged();
}

void ChatViewModel::setOnBrowserActivity(std::function<void()> callback)
{
    m_onBrowserActivity = std::move(callback);
    Q_EMIT onBrowserActivityChanged();
}

// ---- Life cycle --------------------------------------------------------------------------

QCoro::Task<void> ChatViewModel::start()
{
    // The watch tells whether the model still exists, the token whether stop() ended this run.
    // Both are tested after the waits, because either can happen during one.
    const Lifetime::Watch watch = m_lifetime.watch();
    const CancellationToken run = m_startRun.reset();

    auto firstLoad = m_history.loadNewest(false);
    co_await firstLoad;
    if (!watch || run.isCancelled())
        co_return; // the chat left the screen during its first load: nothing is left behind

    // The stream subscribes after the page was taken; its first "ready" asks for what came
    // after the newest message the page brought (after a failed load, after the newest one
    // held).
    m_history.follow();
    m_sse->start(streamPath());

    if (m_initialMessage) {
        // The message is taken out before the send is awaited, so a start() after a stop() during
        // the send does not send it a second time. The copy lives in this coroutine's frame.
        const QString text = *m_initialMessage;
        m_initialMessage.reset();
        auto sending = send(text);
        co_await sending;
        if (!watch || run.isCancelled())
            co_return;
    }

    auto marking = markRead(run);
    co_await marking;
    if (!watch || run.isCancelled())
        co_return;
    // The callback is copied and the watch tested after it, because the callback may destroy the
    // model.
    if (const auto callback = m_onRead) {
        callback();
        if (!watch)
            co_return;
    }

    // A team chat has no single employee whose detail could be loaded, so it goes straight on to
    // the cards.
    if (!m_context.isTeam()) {
        auto detail = loadDetailIfNeeded();
        co_await detail;
        if (!watch || run.isCancelled())
            co_return;
    }
    if (m_cards) {
        auto reviews = m_cards->refreshGoalReviews();
        co_await reviews;
    }
}

void ChatViewModel::stop()
{
    // Ends the stream and the waits but not the lifetime, so start() may be called again. A
    // background run stays recorded although its watchdog is cancelled; recomputeThinking() drops
    // it once it has expired.
    m_sse->stop();
    m_startRun.cancel();
    m_readRun.cancel();
    m_watchdogRun.cancel();
    m_history.stop();
}

// ---- Ingest ------------------------------------------------------------------------------

void ChatViewModel::ingest(const ChatMessage& message)
{
    // The conversation id is taken before the merge, so even a repeated message can supply it. A
    // message without one leaves the current id.
    if (message.conversationId && !message.conversationId->isEmpty())
        setLiveConversationId(*message.conversationId);

    const ChatMessageList::Merge merged = m_messages.merge(message);
    if (merged == ChatMessageList::Merge::Repeat)
        return; // nothing changes
    // An updated message counts as changed but not as added, so it can end a background run
    // without marking the chat read.
    settleArrivals({message}, merged == ChatMessageList::Merge::Added ? QList<ChatMessage>{message} : QList<ChatMessage>{});
}

void ChatViewModel::ingestRun(const QList<ChatMessage>& run)
{
    // The run is walked in order and the last non-empty id stays: "a", none, "b" ends with "b".
    for (const ChatMessage& message : run)
        if (message.conversationId && !message.conversationId->isEmpty())
            setLiveConversationId(*message.conversationId);
    const ChatMessageList::BatchMerge merged = m_messages.mergeRun(run);
    if (merged.changed.isEmpty())
        return; // nothing changes
    settleArrivals(merged.changed, merged.added);
}

void ChatViewModel::settleArrivals(const QList<ChatMessage>& changed, const QList<ChatMessage>& added)
{
    // Needed for the browser callback below, after which the model may no longer exist.
    const Lifetime::Watch watch = m_lifetime.watch();
    markReadAfterArrivals(added);
    // Only a message newer than the run's start and not from the user ends it. With afterMessageId
    // 40, a reply with id 41 does; an update of message 40 or a user message 41 does not.
    const bool endsBackgroundRun = m_backgroundRun && std::any_of(changed.cbegin(), changed.cend(), [this](const ChatMessage& m) {
        return m_backgroundRun->afterMessageId < m.id && m.role.toLower() != QLatin1String("user");
    });
    if (endsBackgroundRun)
        clearBackgroundRun();
    // Runs even when no background run ended, since the arrivals themselves may complete or open a
    // turn.
    recomputeThinking();
    m_messages.store();

    const bool browsing = std::any_of(changed.cbegin(), changed.cend(),
                                      [](const ChatMessage& m) { return m.metadata.signalsBrowserActivity(); });
    if (browsing) {
        // One call covers the whole batch, however many messages signal browsing. If the model is
        // gone afterwards, the history and cards below must not be touched.
        if (const auto callback = m_onBrowserActivity) {
            callback();
            if (!watch)
                return;
        }
    }
    for (const ChatMessage& message : changed) {
        m_history.expandIfShortened(message);
        if (const auto run = message.metadata.goalRunId(); run && m_cards)
            m_cards->noteGoalRun(*run);
    }
}

void ChatViewModel::markReadAfterArrivals(const QList<ChatMessage>& added)
{
    // One reply among the additions is enough; a batch holding only "user" messages schedules
    // nothing.
    const bool reply = std::any_of(added.cbegin(), added.cend(),
                                   [](const ChatMessage& m) { return m.role != QLatin1String("user"); });
    if (reply)
        scheduleMarkRead();
}

// ---- Turn state --------------------------------------------------------------------------

void ChatViewModel::recomputeThinking()
{
    // Covers an expiry the watchdog did not handle, for instance after stop() cancelled it. The
    // run is reset directly, because clearBackgroundRun() would call this method again.
    if (m_backgroundRun && now() >= m_backgroundRun->expiresAt) {
        m_watchdogRun.cancel();
        setBackgroundRun(std::nullopt);
    }
    // Any one reason keeps the chat thinking: an initial message still pending, a background run
    // being watched, or a conversation whose last turn is incomplete.
    const bool thinking = m_pendingInitialTurn || m_backgroundRun.has_value()
        || !ConversationTail::isTurnComplete(m_messages.messages());
    if (thinking == m_isThinking)
        return;
    // Worked out before setIsThinking() overwrites the old value; only a turn's end asks for new
    // suggestions.
    const bool turnEnded = m_isThinking && !thinking;
    setIsThinking(thinking);
    if (turnEnded)
        m_suggestions.scheduleRefresh(ChatSuggestions::refreshDelayMs);
}

void ChatViewModel::expectBackgroundRun(double timeoutSeconds)
{
    constexpr double longestWatch = 24 * 60 * 60; // a day
    double seconds = timeoutSeconds;
    // NaN needs its own test, since std::min would pass it on to llround. Clamping before rounding
    // keeps an infinite or huge value in range: 1.5 gives 1500 ms, 100000 gives one day.
    if (std::isnan(seconds) || seconds < 0)
        seconds = 0;
    seconds = std::min(seconds, longestWatch);
    const auto timeout = std::chrono::milliseconds(std::llround(seconds * 1000));

    // An empty list counts as id 0, so a first reply with a positive id ends the run.
    setBackgroundRun(BackgroundRunWatch{m_messages.newestId().value_or(0), now() + timeout});
    recomputeThinking();

    // Started after recomputeThinking(), which may cancel the watchdog. With a timeout of 0 the
    // run has already expired and been dropped there, and the watchdog then finds nothing to
    // clear.
    runWatchdog(timeout, m_watchdogRun.reset()); // runs on by itself
}

QCoro::Task<void> ChatViewModel::runWatchdog(std::chrono::milliseconds timeout, CancellationToken token)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const Outcome<void> waited = co_await attempt(sleepFor(timeout, token));
    if (!waited || !watch || token.isCancelled())
        co_return; // cut short: a newer watch or the end of this one
    // The time passed without a reply, so the run is given up and the turn state depends on the
    // conversation again.
    clearBackgroundRun();
}

void ChatViewModel::clearBackgroundRun()
{
    // Both the watchdog and an arriving reply come here; whichever is second finds no run and
    // changes nothing.
    if (!m_backgroundRun)
        return;
    m_watchdogRun.cancel();
    setBackgroundRun(std::nullopt);
    // Must follow the reset, or the run would still count as a reason to be thinking.
    recomputeThinking();
}
