// The chat model's state, life cycle, event stream, message ingest, gap healing and
// turn state. Sending and files are in ChatViewModelSending.cpp, history, the employee
// detail and the render caches in ChatViewModelHistory.cpp, the cards' answers in
// ChatViewModelCards.cpp and the suggested prompts in ChatViewModelSuggestions.cpp.

#include "ViewModels/Conversation/ChatViewModel.h"
#include "ViewModels/Foundation/PropertyChange.h"

#include "Models/Chat/ChatHistoryCache.h"
#include "Models/Chat/ChatStreamEvent.h"
#include "Models/Chat/ConversationTail.h"
#include "Models/Foundation/ErrorText.h"
#include "Net/Http/APIClient.h"
#include "Net/Http/APIError.h"
#include "Net/Http/PathSegment.h"
#include "Net/Stream/SSEClient.h"
#include "Services/Foundation/NotificationHub.h"

#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

APIClient& clientOf(const ChatViewModel::Environment& environment)
{
    return environment.api ? *environment.api : APIClient::shared();
}

// A step whose text the service shortened: role "step" and "_truncated": true.
bool isTruncatedStep(const ChatMessage& message)
{
    if (message.role != QLatin1String("step"))
        return false;
    const auto flag = message.metadata.raw.constFind(QStringLiteral("_truncated"));
    return flag != message.metadata.raw.cend() && flag->boolValue() == std::optional<bool>(true);
}

} // namespace

// ---- Creation ----------------------------------------------------------------------------

ChatViewModel::ChatViewModel(ChatBackend backend, std::optional<QString> initialMessage, QObject* parent)
    : ChatViewModel(std::move(backend), std::move(initialMessage), Environment{}, parent)
{
}

APIClient& ChatViewModel::api() const
{
    return clientOf(m_env);
}

ChatViewModel::ChatViewModel(ChatBackend backend, std::optional<QString> initialMessage, Environment environment,
                             QObject* parent)
    : QObject(parent),
      m_env(std::move(environment)),
      m_cache(m_env.cache ? m_env.cache : &ChatHistoryCache::shared()),
      m_backend(std::move(backend)),
      m_chat(clientOf(m_env)),
      m_agents(clientOf(m_env)),
      m_team(clientOf(m_env)),
      m_approvals(clientOf(m_env)),
      m_goals(clientOf(m_env)),
      m_paymentAccounts(clientOf(m_env)),
      m_phoneVerify(clientOf(m_env)),
      m_memory(clientOf(m_env)),
      m_sse(new SSEClient(clientOf(m_env), this)),
      m_hub(m_env.hub ? m_env.hub : &NotificationHub::shared())
{
    if (initialMessage && !initialMessage->isEmpty()) {
        m_initialMessage = std::move(initialMessage);
        m_pendingInitialTurn = true;
        m_isThinking = true;
    }
    wireSSE();

    // What the history cache remembers of this chat, each piece read afresh.
    const QString key = m_backend.id();
    if (const auto entry = m_cache->touched(key); entry && entry->messages) {
        m_messages = *entry->messages;
        for (const ChatMessage& m : std::as_const(m_messages))
            m_seenIds.insert(m.id);
        warmRenderCaches(m_messages.mid(std::max<qsizetype>(0, m_messages.size() - warmUpLimit)));
        m_historyLoaded = true;
        const auto again = m_cache->touched(key);
        m_hasMoreHistory = again && again->hasMore.value_or(false);
        recomputeThinking();
    }
    if (const auto entry = m_cache->touched(key); entry && entry->detail)
        m_detail = entry->detail;
    if (const auto entry = m_cache->touched(key); entry && entry->roster)
        m_roster = *entry->roster;
    if (const auto entry = m_cache->touched(key); entry && entry->rosterIDs)
        m_rosterAgentIDs = *entry->rosterIDs;
}

ChatViewModel::~ChatViewModel()
{
    *m_alive = false;
    m_sse->stop();
    m_sse->onReady = nullptr;
    m_sse->onEvent = nullptr;
    m_sse->onReconnect = nullptr;
    m_sse->onUnauthorized = nullptr;
    // The cancellation sources cancel what still runs as they go; those coroutines wake
    // later, see the flag above and end.
}

void ChatViewModel::wireSSE()
{
    // The stream client calls these on the main thread, so the model reacts at once. The
    // pre-parse of a streamed message goes to the thread pool before it is merged.
    const ChatSurface streamSurface = surface();
    m_sse->onReady = [this] { streamReady(); };
    m_sse->onReconnect = [this] { streamReconnecting(); };
    m_sse->onEvent = [this, streamSurface](const SSERawEvent& event) {
        const auto message = ChatStreamEvent::insertedMessage(event);
        if (!message)
            return;
        const QList<ChatMessage> one{*message};
        QThreadPool::globalInstance()->start([one, streamSurface] { prewarmRenderCaches(one, streamSurface); });
        streamMessage(*message);
    };
    m_sse->onUnauthorized = [this] {
        if (const auto callback = m_onUnauthorized)
            callback();
    };
}

// ---- Small helpers -----------------------------------------------------------------------

ChatViewModel::Failure ChatViewModel::classify(std::exception_ptr error)
{
    if (isCancellation(error))
        return Failure::Cancelled;
    try {
        std::rethrow_exception(error);
    } catch (const APIError& e) {
        if (e.kind() == APIError::Kind::Unauthorized)
            return Failure::Unauthorized;
    } catch (...) {
    }
    return Failure::Other;
}

ChatSurface ChatViewModel::surface() const
{
    return isTeam() ? ChatSurface::team : ChatSurface::solo;
}

GoalScope ChatViewModel::scope() const
{
    return isTeam() ? GoalScope::team(teamSlug()) : GoalScope::agent(agentId());
}

bool ChatViewModel::isTeam() const
{
    return m_backend.kind() == ChatBackend::Kind::Team;
}

QString ChatViewModel::agentId() const
{
    const Agent* agent = m_backend.agent();
    return agent ? agent->id : QString();
}

QString ChatViewModel::teamSlug() const
{
    const ChatBackend::Team* team = m_backend.team();
    return team ? team->slug : QString();
}

QString ChatViewModel::streamPath() const
{
    if (isTeam())
        return QStringLiteral("api/v2/orchestrator-chat/") + pathSegment(teamSlug()) + QStringLiteral("/stream");
    return QStringLiteral("api/v2/custom-agents/") + pathSegment(agentId()) + QStringLiteral("/chat/stream");
}

QCoro::Task<void> ChatViewModel::sleepFor(std::chrono::milliseconds duration, CancellationToken token) const
{
    const SleepFunction sleep = m_env.sleep; // a copy: it lives in this frame, not in the model
    if (sleep) {
        auto waiting = sleep(duration, token);
        co_await waiting;
    } else {
        auto waiting = cancellableSleep(duration, token);
        co_await waiting;
    }
}

ChatViewModel::Clock::time_point ChatViewModel::now() const
{
    return m_env.now ? m_env.now() : Clock::now();
}

// ---- Setters -----------------------------------------------------------------------------

void ChatViewModel::setBackend(ChatBackend backend)
{
    if (changes(m_backend, std::move(backend)))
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
    noteWorkInFlight();
}

void ChatViewModel::noteWorkInFlight()
{
    if (changes(m_reportedWorkInFlight, hasWorkInFlight()))
        Q_EMIT workInFlightChanged();
}

void ChatViewModel::setHistoryLoaded(bool on)
{
    if (changes(m_historyLoaded, on))
        Q_EMIT historyLoadedChanged();
}

void ChatViewModel::setHistoryReconciled(bool on)
{
    if (changes(m_historyReconciled, on))
        Q_EMIT historyReconciledChanged();
}

void ChatViewModel::setHasMoreHistory(bool on)
{
    if (changes(m_hasMoreHistory, on))
        Q_EMIT hasMoreHistoryChanged();
}

void ChatViewModel::setIsLoadingOlder(bool on)
{
    if (changes(m_isLoadingOlder, on))
        Q_EMIT isLoadingOlderChanged();
}

void ChatViewModel::setError(std::optional<QString> text)
{
    if (changes(m_error, std::move(text)))
        Q_EMIT errorChanged();
}

void ChatViewModel::setDetail(std::optional<Agent> detail)
{
    if (changes(m_detail, std::move(detail)))
        Q_EMIT detailChanged();
}

void ChatViewModel::setRoster(QMap<QString, QString> roster)
{
    if (changes(m_roster, std::move(roster)))
        Q_EMIT rosterChanged();
}

void ChatViewModel::setRosterAliases(QMap<QString, QString> aliases)
{
    if (changes(m_rosterAliases, std::move(aliases)))
        Q_EMIT rosterAliasesChanged();
}

void ChatViewModel::setRosterAgentIDs(QMap<QString, QString> ids)
{
    if (changes(m_rosterAgentIDs, std::move(ids)))
        Q_EMIT rosterAgentIDsChanged();
}

void ChatViewModel::setGoalReviews(QList<GoalReviewItem> reviews)
{
    if (changes(m_goalReviews, std::move(reviews)))
        Q_EMIT goalReviewsChanged();
}

void ChatViewModel::setGoalReviewErrors(QMap<QString, QString> errors)
{
    if (changes(m_goalReviewErrors, std::move(errors)))
        Q_EMIT goalReviewErrorsChanged();
}

void ChatViewModel::setBackgroundRun(std::optional<BackgroundRunWatch> watch)
{
    if (changes(m_backgroundRun, std::move(watch)))
        Q_EMIT backgroundRunChanged();
}

void ChatViewModel::setOnUnauthorized(std::function<void()> callback)
{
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
    const auto alive = m_alive;
    const CancellationToken run = m_startRun.reset();

    auto firstLoad = loadHistory(false);
    co_await firstLoad;
    if (!*alive || run.isCancelled())
        co_return; // the chat left the screen during its first load: nothing is left behind

    // The stream subscribes after the page was taken: what the service stored in between
    // went past both, so the stream's first "ready" asks for what came after the newest
    // message the page brought (after a failed load, after the newest one held).
    m_streamInStep = false;
    m_catchUpDue = true;
    m_streamReadySinceStart = false;
    m_sse->start(streamPath());
    startHealPoll();

    if (m_initialMessage) {
        const QString text = *m_initialMessage;
        m_initialMessage.reset();
        auto sending = send(text);
        co_await sending;
        if (!*alive || run.isCancelled())
            co_return;
    }

    auto marking = markRead(run);
    co_await marking;
    if (!*alive || run.isCancelled())
        co_return;
    if (const auto callback = m_onRead) {
        callback();
        if (!*alive)
            co_return;
    }

    if (!isTeam()) {
        auto detail = loadDetailIfNeeded();
        co_await detail;
        if (!*alive || run.isCancelled())
            co_return;
    }
    auto reviews = refreshGoalReviews();
    co_await reviews;
}

void ChatViewModel::stop()
{
    m_sse->stop();
    m_startRun.cancel();
    m_readRun.cancel();
    m_healRun.cancel();
    ++m_catchUpGeneration;
    m_catchUpRun.cancel();
    m_catchUpDue = false;
    m_streamInStep = false;
    m_watchdogRun.cancel();
    m_watchdogActive = false;
    ++m_historyLoadGeneration;
    m_historyRun.cancel();
    m_historyLoadTask.reset();
    ++m_olderHistoryGeneration;
    m_olderRun.cancel();
    m_olderHistoryTaskActive = false;
    m_olderPageGate = {};
    setIsLoadingOlder(false);
}

// ---- Message list ------------------------------------------------------------------------

void ChatViewModel::messagesDidChange()
{
    m_messagesVersion = qint64(quint64(m_messagesVersion) + 1); // wraps
    Q_EMIT messagesChanged();
}

void ChatViewModel::setMessages(QList<ChatMessage> messages)
{
    m_messages = std::move(messages);
    m_indexById.reset();
    messagesDidChange();
}

std::optional<qsizetype> ChatViewModel::messageIndex(qint64 id)
{
    if (!m_indexById) {
        QHash<qint64, qsizetype> index;
        index.reserve(m_messages.size());
        for (qsizetype i = 0; i < m_messages.size(); ++i)
            if (!index.contains(m_messages[i].id)) // the first position of a repeated identifier stays
                index.insert(m_messages[i].id, i);
        m_indexById = std::move(index);
    }
    const auto found = m_indexById->constFind(id);
    if (found == m_indexById->cend())
        return std::nullopt;
    return *found;
}

void ChatViewModel::sortMessages()
{
    std::stable_sort(m_messages.begin(), m_messages.end(),
                     [](const ChatMessage& a, const ChatMessage& b) { return a.id < b.id; });
    m_indexById.reset();
}

bool ChatViewModel::removeMessagesWithId(qint64 id)
{
    const qsizetype removed = m_messages.removeIf([id](const ChatMessage& m) { return m.id == id; });
    m_indexById.reset();
    if (removed > 0)
        messagesDidChange();
    return removed > 0;
}

void ChatViewModel::storeMessagesInCache()
{
    m_cache->setMessages(m_backend.id(), m_messages);
}

// ---- Ingest ------------------------------------------------------------------------------

void ChatViewModel::ingest(const ChatMessage& message)
{
    const auto alive = m_alive;
    if (message.conversationId && !message.conversationId->isEmpty())
        setLiveConversationId(*message.conversationId);

    if (const auto position = messageIndex(message.id)) {
        if (m_messages[*position] == message)
            return; // a repeat: nothing changes
        m_messages[*position] = message;
        messagesDidChange();
    } else {
        m_messages.append(message);
        if (m_indexById)
            m_indexById->insert(message.id, m_messages.size() - 1);
        messagesDidChange();
        const qsizetype count = m_messages.size();
        if (count >= 2 && message.id < m_messages[count - 2].id) {
            sortMessages();
            messagesDidChange();
        }
        m_seenIds.insert(message.id);
        markReadAfterArrivals({message});
    }

    if (m_backgroundRun && m_backgroundRun->afterMessageId < message.id
        && message.role.toLower() != QLatin1String("user"))
        clearBackgroundRun();
    recomputeThinking();
    storeMessagesInCache();

    if (message.metadata.signalsBrowserActivity()) {
        if (const auto callback = m_onBrowserActivity) {
            callback();
            if (!*alive)
                return;
        }
    }
    if (!isTeam() && isTruncatedStep(message))
        expandStep(message);
    if (const auto run = message.metadata.goalRunId()) {
        const bool known = std::any_of(m_goalReviews.cbegin(), m_goalReviews.cend(),
                                       [&run](const GoalReviewItem& item) { return item.runId == *run; });
        if (!known)
            refreshGoalReviews(); // runs on by itself
    }
}

void ChatViewModel::applyDelta(const QList<ChatMessage>& delta)
{
    QList<ChatMessage> fresh;
    QSet<qint64> taken;
    for (const ChatMessage& m : delta) {
        if (m_seenIds.contains(m.id) || taken.contains(m.id))
            continue;
        taken.insert(m.id);
        fresh.append(m);
    }
    if (fresh.isEmpty())
        return;

    const bool hasOwnerMessage = std::any_of(fresh.cbegin(), fresh.cend(),
                                             [](const ChatMessage& m) { return m.role == QLatin1String("user"); });
    if (hasOwnerMessage) {
        // The service's copy of the owner's message is here: the optimistic copies go.
        if (m_messages.removeIf([](const ChatMessage& m) { return ChatMessage::isOptimisticId(m.id); }) > 0)
            messagesDidChange();
    }
    m_messages.append(fresh);
    messagesDidChange();
    sortMessages();
    messagesDidChange();
    for (const ChatMessage& m : std::as_const(fresh))
        m_seenIds.insert(m.id);
    m_indexById.reset();
    storeMessagesInCache();
    recomputeThinking();
    markReadAfterArrivals(fresh);
    if (!isTeam()) {
        for (const ChatMessage& m : std::as_const(fresh))
            if (isTruncatedStep(m))
                expandStep(m);
    }
}

void ChatViewModel::markReadAfterArrivals(const QList<ChatMessage>& added)
{
    const bool reply = std::any_of(added.cbegin(), added.cend(),
                                   [](const ChatMessage& m) { return m.role != QLatin1String("user"); });
    if (reply)
        scheduleMarkRead();
}

// ---- Gap healing -------------------------------------------------------------------------

void ChatViewModel::startHealPoll()
{
    healLoop(m_healRun.reset()); // runs on by itself until stopped, replaced or released
}

QCoro::Task<void> ChatViewModel::healLoop(CancellationToken token)
{
    const auto alive = m_alive;
    for (;;) {
        if (token.isCancelled())
            co_return;
        try {
            auto waiting = sleepFor(healInterval, token);
            co_await waiting;
        } catch (...) {
            // An interrupted sleep falls through to the checks below.
        }
        if (!*alive || token.isCancelled())
            co_return;
        if (m_isThinking) {
            auto healing = healOnce(token);
            co_await healing;
            if (!*alive)
                co_return;
        }
    }
}

QCoro::Task<void> ChatViewModel::healOnce(CancellationToken token)
{
    const auto alive = m_alive;
    if (isTeam()) {
        auto reload = loadHistory(true);
        co_await reload;
        co_return;
    }
    const std::optional<qint64> since = wholeUpTo();
    if (!since)
        co_return; // only optimistic copies, or nothing: nothing to ask after

    std::optional<ChatHistoryResponse> reply;
    std::exception_ptr failure;
    try {
        auto request = m_chat.history(agentId(), std::nullopt, *since, std::nullopt, token);
        reply = co_await request;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    if (reply) {
        for (const ChatMessage& m : std::as_const(reply->messages))
            raiseWholeUpTo(m.id);
        if (!reply->messages.isEmpty())
            applyDelta(reply->messages);
        co_return;
    }
    reportLoadFailure(failure);
}

std::optional<qint64> ChatViewModel::wholeUpTo() const
{
    if (m_wholeUpTo >= 1)
        return m_wholeUpTo;
    // Nothing confirmed by the service yet (a list restored from the cache, its first load
    // failed or still out): the newest message held.
    qint64 newest = 0;
    for (const ChatMessage& m : std::as_const(m_messages))
        newest = std::max(newest, m.id);
    if (newest < 1)
        return std::nullopt;
    return newest;
}

void ChatViewModel::raiseWholeUpTo(qint64 id)
{
    m_wholeUpTo = std::max(m_wholeUpTo, id);
}

// ---- Catching up after a reconnection ----------------------------------------------------

void ChatViewModel::streamBroke()
{
    // Whatever the service sent since the break went past this chat: the next "ready"
    // asks for it. A catch-up still out covers only the time before the break: it ends.
    m_streamInStep = false;
    m_catchUpDue = true;
    ++m_catchUpGeneration;
    m_catchUpRun.cancel();
}

void ChatViewModel::streamReconnecting()
{
    streamBroke();
    setIsReconnecting(true);
}

void ChatViewModel::streamReady()
{
    // Only the first "ready" of an opening follows the page just loaded; any later one
    // follows a break, announced or not.
    setIsReconnecting(false);
    if (m_streamReadySinceStart)
        streamBroke();
    m_streamReadySinceStart = true;
    if (m_catchUpDue)
        catchUp();
}

void ChatViewModel::streamMessage(const ChatMessage& message)
{
    // While the stream is in step, what it delivers follows everything held.
    if (m_streamInStep && !ChatMessage::isOptimisticId(message.id))
        raiseWholeUpTo(message.id);
    ingest(message);
}

void ChatViewModel::catchUp()
{
    const qint64 generation = ++m_catchUpGeneration;
    runCatchUp(generation, m_catchUpRun.reset()); // runs on by itself until it succeeds or is superseded
}

QCoro::Task<void> ChatViewModel::runCatchUp(qint64 generation, CancellationToken token)
{
    const auto alive = m_alive;
    const QString backendID = m_backend.id();
    const auto superseded = [&] {
        return !*alive || token.isCancelled() || m_catchUpGeneration != generation || m_backend.id() != backendID;
    };
    for (;;) {
        const std::optional<qint64> since = isTeam() ? std::nullopt : wholeUpTo();
        if (!since) {
            // A team chat, or nothing to ask after: a newest page fetched from now on, merged.
            auto settling = settleHistoryLoad();
            co_await settling;
            if (superseded())
                co_return;
            auto loading = loadHistory(true);
            co_await loading;
            if (superseded())
                co_return;
            if (m_lastHistoryLoad == LoadOutcome::Succeeded) {
                m_catchUpDue = false;
                m_streamInStep = true;
                co_return;
            }
            if (m_lastHistoryLoad == LoadOutcome::Unauthorized)
                co_return; // the load has reported it
        } else {
            std::optional<ChatHistoryResponse> reply;
            std::exception_ptr failure;
            try {
                auto request = m_chat.history(agentId(), std::nullopt, *since, std::nullopt, token);
                reply = co_await request;
            } catch (...) {
                failure = std::current_exception();
            }
            if (superseded())
                co_return; // a closed chat, a newer drop or a newer catch-up: dropped, silently
            if (reply) {
                QList<ChatMessage> missed = reply->messages;
                std::stable_sort(missed.begin(), missed.end(),
                                 [](const ChatMessage& a, const ChatMessage& b) { return a.id < b.id; });
                for (const ChatMessage& m : std::as_const(missed))
                    raiseWholeUpTo(m.id);
                m_catchUpDue = false;
                m_streamInStep = true;
                // Merged as the stream would have delivered them, in order.
                for (const ChatMessage& m : std::as_const(missed)) {
                    ingest(m);
                    if (!*alive)
                        co_return;
                }
                co_return;
            }
            const Failure failed = classify(failure);
            reportLoadFailure(failure);
            if (failed != Failure::Other)
                co_return; // a refused session goes to sign-in; a cancellation says nothing
        }
        // It failed: try again after the heal interval, unless superseded meanwhile.
        try {
            auto waiting = sleepFor(healInterval, token);
            co_await waiting;
        } catch (...) {
        }
        if (superseded())
            co_return;
    }
}

void ChatViewModel::reportLoadFailure(std::exception_ptr failure)
{
    switch (classify(failure)) {
    case Failure::Cancelled:
        break;
    case Failure::Unauthorized:
        if (const auto callback = m_onUnauthorized)
            callback();
        break;
    case Failure::Other:
        setError(ErrorText::message(failure));
        break;
    }
}

// ---- Turn state --------------------------------------------------------------------------

void ChatViewModel::recomputeThinking()
{
    if (m_backgroundRun && now() >= m_backgroundRun->expiresAt) {
        m_watchdogRun.cancel();
        m_watchdogActive = false;
        setBackgroundRun(std::nullopt);
    }
    const bool thinking =
        m_pendingInitialTurn || m_backgroundRun.has_value() || !ConversationTail::isTurnComplete(m_messages);
    if (thinking == m_isThinking)
        return;
    const bool turnEnded = m_isThinking && !thinking;
    setIsThinking(thinking);
    if (turnEnded)
        scheduleChatSuggestionRefresh(suggestionRefreshDelayMs);
}

void ChatViewModel::expectBackgroundRun(double timeoutSeconds)
{
    constexpr double longestWatch = 24 * 60 * 60; // a day
    double seconds = timeoutSeconds;
    if (std::isnan(seconds) || seconds < 0)
        seconds = 0;
    seconds = std::min(seconds, longestWatch);
    const auto timeout = std::chrono::milliseconds(std::llround(seconds * 1000));

    qint64 newest = 0;
    if (!m_messages.isEmpty()) {
        newest = m_messages.first().id;
        for (const ChatMessage& m : std::as_const(m_messages))
            newest = std::max(newest, m.id);
    }
    setBackgroundRun(BackgroundRunWatch{newest, now() + timeout});
    recomputeThinking();

    const CancellationToken token = m_watchdogRun.reset();
    m_watchdogActive = true;
    runWatchdog(timeout, token); // runs on by itself
}

QCoro::Task<void> ChatViewModel::runWatchdog(std::chrono::milliseconds timeout, CancellationToken token)
{
    const auto alive = m_alive;
    try {
        auto waiting = sleepFor(timeout, token);
        co_await waiting;
    } catch (...) {
        co_return; // cut short: a newer watch or the end of this one
    }
    if (!*alive || token.isCancelled())
        co_return;
    clearBackgroundRun();
}

void ChatViewModel::clearBackgroundRun()
{
    if (!m_backgroundRun)
        return;
    if (m_watchdogActive) {
        m_watchdogRun.cancel();
        m_watchdogActive = false;
    }
    setBackgroundRun(std::nullopt);
    recomputeThinking();
}
