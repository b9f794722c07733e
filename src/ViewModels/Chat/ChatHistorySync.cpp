#include "ViewModels/Chat/ChatHistorySync.h"

#include "Models/Chat/ChatHistoryCache.h"
#include "Models/Foundation/ErrorText.h"
#include "ViewModels/Chat/ChatContext.h"
#include "ViewModels/Chat/ChatFailure.h"
#include "ViewModels/Chat/ChatMessageList.h"
#include "ViewModels/Chat/ChatRenderWarmUp.h"
#include "ViewModels/Foundation/PropertyChange.h"

#include <QCoroFuture>
#include <QPromise>

#include <algorithm>
#include <map>

namespace {

// The service shortened the message's text: "_truncated": true.
bool isShortened(const ChatMessage& message)
{
    const auto flag = message.metadata.raw.constFind(QStringLiteral("_truncated"));
    return flag != message.metadata.raw.cend() && flag->boolValue() == std::optional<bool>(true);
}

QList<ChatMessage> valuesOf(const std::map<qint64, ChatMessage>& byId)
{
    QList<ChatMessage> out;
    out.reserve(qsizetype(byId.size()));
    for (const auto& [id, message] : byId)
        out.append(message);
    return out;
}

qint64 oldestIdOf(const QList<ChatMessage>& messages)
{
    return std::min_element(messages.cbegin(), messages.cend(),
                            [](const ChatMessage& a, const ChatMessage& b) { return a.id < b.id; })
        ->id;
}

} // namespace

ChatHistorySync::ChatHistorySync(const ChatContext& context, ChatMessageList& messages,
                                 std::function<bool()> awaitingReply, Services services, QObject* parent)
    : QObject(parent),
      m_context(context),
      m_messages(messages),
      m_awaitingReply(std::move(awaitingReply)),
      m_chat(std::move(services.chat)),
      m_team(std::move(services.team))
{
}

ChatHistorySync::~ChatHistorySync()
{
    // The loads, the heal poll and the catch-up are cancelled as their members go; the
    // coroutines that wakes find the sync gone.
    m_lifetime.end();
}

bool ChatHistorySync::isShortenedStep(const ChatMessage& message)
{
    return message.role == QLatin1String("step") && isShortened(message);
}

void ChatHistorySync::restored(bool hasMore)
{
    m_historyLoaded = true;
    m_hasMoreHistory = hasMore;
}

// ---- Fetching ------------------------------------------------------------------------------

QCoro::Task<ChatHistorySync::Page> ChatHistorySync::fetchPage(std::optional<qint64> before, CancellationToken token)
{
    Page out;
    if (m_context.isTeam()) {
        auto request = m_team.load(m_context.teamSlug(), teamPageSize, before, token);
        TeamChatResponse reply = co_await request;
        out.messages = std::move(reply.messages);
        out.members = std::move(reply.agents);
        if (reply.page)
            out.hasMore = reply.page->hasMore;
    } else {
        auto request = m_chat.history(m_context.agentId(), employeePageSize, std::nullopt, before, token);
        ChatHistoryResponse reply = co_await request;
        out.messages = std::move(reply.messages);
        if (reply.page)
            out.hasMore = reply.page->hasMore;
    }
    co_return out;
}

QCoro::Task<ChatHistorySync::Page> ChatHistorySync::fetchMeetingPages(QString backendID, CancellationToken token)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    auto request = fetchPage(std::nullopt, token);
    Page fetched = co_await request;
    // More arrived than a page holds since the list was last whole (a long drop, a cache
    // restored after many new messages): older pages follow, from the oldest one fetched,
    // until they meet what is held, so that no message on screen has to go.
    for (int pages = 1; pages < meetingPageLimit && fetched.hasMore == std::optional<bool>(true); ++pages) {
        if (!watch || token.isCancelled() || m_context.backend.id() != backendID
            || reachesHeldMessages(fetched.messages))
            break;
        const qint64 oldest = oldestIdOf(fetched.messages);
        auto olderRequest = fetchPage(oldest, token);
        Page older = co_await olderRequest;
        QList<ChatMessage> earlier;
        for (const ChatMessage& m : std::as_const(older.messages))
            if (m.id < oldest)
                earlier.append(m);
        fetched.hasMore = earlier.isEmpty() ? std::optional<bool>(false) : older.hasMore;
        fetched.messages = earlier + fetched.messages;
    }
    co_return fetched;
}

QCoro::Task<Outcome<ChatHistoryResponse>> ChatHistorySync::fetchSince(qint64 since, CancellationToken token)
{
    return attempt(m_chat.history(m_context.agentId(), std::nullopt, since, std::nullopt, std::move(token)));
}

// ---- Newest page ---------------------------------------------------------------------------

QCoro::Task<void> ChatHistorySync::loadNewest(bool merge)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    if (m_newestLoadDone) {
        // A load is in flight: wait for it; this call loads nothing of its own.
        QFuture<void> running = *m_newestLoadDone;
        co_await running;
        co_return;
    }
    const LatestWins::Ticket ticket = m_newestLoad.begin();
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    m_newestLoadDone = done->future();

    auto loading = performLoad(merge, m_context.backend.id(), ticket);
    co_await loading;
    done->finish();
    if (!watch)
        co_return;
    if (ticket.generation() == m_newestLoad.generation() && m_newestLoadDone)
        m_newestLoadDone.reset();
}

QCoro::Task<void> ChatHistorySync::settle()
{
    if (!m_newestLoadDone)
        co_return;
    QFuture<void> running = *m_newestLoadDone;
    co_await running;
}

QCoro::Task<void> ChatHistorySync::loadNewestFromNow()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    auto settling = settle();
    co_await settling;
    if (!watch)
        co_return;
    auto loading = loadNewest(true);
    co_await loading;
}

bool ChatHistorySync::reachesHeldMessages(const QList<ChatMessage>& pages) const
{
    const std::optional<qint64> reach = wholeUpTo();
    if (pages.isEmpty() || !reach)
        return true; // nothing held to meet
    return oldestIdOf(pages) <= *reach;
}

QCoro::Task<void> ChatHistorySync::performLoad(bool merge, QString backendID, LatestWins::Ticket ticket)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    Outcome<Page> fetched = co_await attempt(fetchMeetingPages(backendID, ticket.token()));
    if (!watch)
        co_return;
    const bool current = ticket.isCurrent() && m_context.backend.id() == backendID;
    if (!current) {
        m_lastNewestLoad = LoadOutcome::Dropped;
    } else if (!fetched) {
        m_lastNewestLoad = classifyChatFailure(fetched.failure) == ChatFailure::Unauthorized ? LoadOutcome::Unauthorized
                                                                                             : LoadOutcome::Failed;
        report(fetched.failure);
        if (!watch)
            co_return;
    } else {
        m_lastNewestLoad = LoadOutcome::Succeeded;
        if (fetched->members) {
            Q_EMIT teamMembersLoaded(*fetched->members);
            if (!watch)
                co_return;
        }
        applyPage(std::move(fetched->messages), merge, fetched->hasMore);
        if (!watch)
            co_return;
        Q_EMIT readSucceeded();
        if (!watch)
            co_return;
    }
    if (!ticket.token().isCancelled() && m_context.backend.id() == backendID) {
        setHistoryLoaded(true);
        setHistoryReconciled(true);
    }
}

void ChatHistorySync::applyPage(QList<ChatMessage> page, bool merge, std::optional<bool> hasMore)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    std::stable_sort(page.begin(), page.end(), [](const ChatMessage& a, const ChatMessage& b) { return a.id < b.id; });
    const QString key = m_context.backend.id();
    const QList<ChatMessage>& held = m_messages.messages();

    // The page meets the list held when it reaches back to (or past) the newest message up
    // to which the list is whole (before any page came: the newest one restored). When it
    // does not, the service may hold messages between the two that no paging would ever
    // fetch (paging goes back from the oldest one held): the list held is dropped and the
    // page shown alone, with its own paging flag.
    const std::optional<qint64> reach = wholeUpTo();
    const bool meets = page.isEmpty() || (reach && page.first().id <= *reach);
    const qint64 newestOfPage = page.isEmpty() ? 0 : page.last().id;

    QList<ChatMessage> next;
    std::optional<bool> newFlag;
    if (!merge) {
        if (page.isEmpty()) {
            newFlag = false;
        } else if (hasMore == std::optional<bool>(false) || !meets) {
            next = page;
            newFlag = hasMore.value_or(false);
        } else {
            // Older pages already loaded stay below the newest page; optimistic copies go.
            const qint64 oldest = page.first().id;
            std::map<qint64, ChatMessage> byId;
            for (const ChatMessage& m : held)
                if (!ChatMessage::isOptimisticId(m.id) && m.id < oldest)
                    byId.try_emplace(m.id, m);
            const bool keptOlder = !byId.empty();
            for (const ChatMessage& m : std::as_const(page))
                byId.insert_or_assign(m.id, m);
            next = valuesOf(byId);
            if (!keptOlder)
                newFlag = hasMore.value_or(false);
        }
        m_wholeUpTo = newestOfPage;
    } else {
        // The messages held stay when the page meets them. Optimistic copies go, except
        // those whose send is still out: their message may not be on the service yet.
        std::map<qint64, ChatMessage> byId;
        for (const ChatMessage& m : held)
            if (!ChatMessage::isOptimisticId(m.id) ? meets : m_messages.isUnsent(m.id))
                byId.try_emplace(m.id, m);
        for (const ChatMessage& m : std::as_const(page)) {
            if (isShortenedStep(m)) {
                const auto present = byId.find(m.id);
                if (present != byId.end() && !isShortened(present->second))
                    continue; // an expanded step is not shortened again
            }
            byId.insert_or_assign(m.id, m);
        }
        next = valuesOf(byId);
        if (meets) {
            raiseWholeUpTo(newestOfPage);
        } else {
            newFlag = hasMore.value_or(false);
            m_wholeUpTo = newestOfPage;
        }
    }
    if (newFlag) {
        setHasMoreHistory(*newFlag);
        m_context.cache->setHasMore(key, m_hasMoreHistory);
    }

    // A merged page adds to the open chat; a first page is read at opening.
    const QList<ChatMessage> arrived = merge ? m_messages.unseen(next) : QList<ChatMessage>{};
    if (!m_messages.replaceAll(std::move(next)))
        return;
    m_messages.store();
    if (newFlag)
        m_context.cache->setHasMore(key, m_hasMoreHistory); // a list written anew is no longer a trimmed tail
    Q_EMIT listChanged(arrived);
    if (!watch)
        return;
    ChatRenderWarmUp::warmTail(m_context.warmUp, m_messages.messages(), m_context.surface());
}

// ---- Older pages ---------------------------------------------------------------------------

QCoro::Task<bool> ChatHistorySync::loadOlder()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    if (!m_hasMoreHistory || m_isLoadingOlder)
        co_return false;
    std::optional<qint64> cursor;
    for (const ChatMessage& m : m_messages.messages()) {
        if (m.id >= 1) {
            cursor = m.id;
            break;
        }
    }
    if (!cursor)
        co_return false;
    if (m_olderPageGate.activeBefore || m_olderPageGate.lastCompletedBefore == cursor)
        co_return false;
    m_olderPageGate.activeBefore = cursor;

    setIsLoadingOlder(true);
    const QString backendID = m_context.backend.id();
    const LatestWins::Ticket ticket = m_olderLoad.begin();
    Outcome<Page> page = co_await attempt(fetchPage(*cursor, ticket.token()));
    if (!watch)
        co_return false;
    bool applied = false;
    if (!page) {
        report(page.failure);
        if (!watch)
            co_return false;
    } else if (!ticket.token().isCancelled() && m_context.backend.id() == backendID) {
        prependPage(page->messages, page->hasMore.value_or(false));
        if (!watch)
            co_return false;
        applied = true;
        Q_EMIT readSucceeded();
        if (!watch)
            co_return false;
    }
    if (m_context.backend.id() != backendID || !ticket.isCurrent())
        co_return false; // stopped or superseded meanwhile: its state is not ours to touch

    if (m_olderPageGate.activeBefore == cursor) {
        m_olderPageGate.activeBefore.reset();
        if (applied)
            m_olderPageGate.lastCompletedBefore = cursor;
    }
    setIsLoadingOlder(false);
    co_return applied;
}

void ChatHistorySync::prependPage(const QList<ChatMessage>& page, bool hasMore)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const QString key = m_context.backend.id();
    const QList<ChatMessage> fresh = m_messages.prependUnseen(page);
    if (!fresh.isEmpty()) {
        m_messages.store();
        Q_EMIT listChanged({});
        if (!watch)
            return;
        ChatRenderWarmUp::warm(m_context.warmUp, fresh, m_context.surface());
    }
    setHasMoreHistory(hasMore);
    m_context.cache->setHasMore(key, hasMore);
}

// ---- Gap healing ---------------------------------------------------------------------------

std::optional<qint64> ChatHistorySync::wholeUpTo() const
{
    if (m_wholeUpTo >= 1)
        return m_wholeUpTo;
    // Nothing confirmed by the service yet (a list restored from the cache, its first load
    // failed or still out): the newest message held.
    const std::optional<qint64> newest = m_messages.newestId();
    if (!newest || *newest < 1)
        return std::nullopt;
    return newest;
}

void ChatHistorySync::raiseWholeUpTo(qint64 id)
{
    m_wholeUpTo = std::max(m_wholeUpTo, id);
}

void ChatHistorySync::follow()
{
    m_inStep = false;
    m_catchUpDue = true;
    m_readySinceFollow = false;
    healLoop(m_healRun.reset()); // runs on by itself until stopped, replaced or released
}

QCoro::Task<void> ChatHistorySync::healLoop(CancellationToken token)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    for (;;) {
        if (token.isCancelled())
            co_return;
        co_await attempt(m_context.time.sleepFor(healInterval, token)); // an interrupted sleep falls through
        if (!watch || token.isCancelled())
            co_return;
        if (m_awaitingReply()) {
            auto healing = healOnce(token);
            co_await healing;
            if (!watch)
                co_return;
        }
    }
}

QCoro::Task<void> ChatHistorySync::healOnce(CancellationToken token)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    if (m_context.isTeam()) {
        auto reload = loadNewest(true);
        co_await reload;
        co_return;
    }
    const std::optional<qint64> since = wholeUpTo();
    if (!since)
        co_return; // only optimistic copies, or nothing: nothing to ask after

    const Outcome<ChatHistoryResponse> reply = co_await fetchSince(*since, token);
    if (!watch)
        co_return;
    if (!reply) {
        report(reply.failure);
        co_return;
    }
    for (const ChatMessage& m : std::as_const(reply->messages))
        raiseWholeUpTo(m.id);
    if (!reply->messages.isEmpty()) {
        applyDelta(reply->messages);
        if (!watch)
            co_return;
    }
    Q_EMIT readSucceeded();
}

void ChatHistorySync::applyDelta(const QList<ChatMessage>& delta)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const QList<ChatMessage> fresh = m_messages.mergeUnseen(delta);
    if (fresh.isEmpty())
        return;
    m_messages.store();
    Q_EMIT listChanged(fresh);
    if (!watch)
        return;
    for (const ChatMessage& m : fresh)
        expandIfShortened(m);
}

// ---- Catching up after a reconnection ------------------------------------------------------

void ChatHistorySync::stop()
{
    m_healRun.cancel();
    m_catchUp.cancel();
    m_catchUpDue = false;
    m_inStep = false;
    m_newestLoad.cancel();
    m_newestLoadDone.reset();
    m_olderLoad.cancel();
    m_olderPageGate = {};
    setIsLoadingOlder(false);
}

void ChatHistorySync::streamBroke()
{
    m_inStep = false;
    m_catchUpDue = true;
    m_catchUp.cancel();
}

void ChatHistorySync::streamReady()
{
    if (m_readySinceFollow)
        streamBroke();
    m_readySinceFollow = true;
    if (m_catchUpDue)
        catchUp();
}

void ChatHistorySync::streamDelivered(const ChatMessage& message)
{
    if (m_inStep && !ChatMessage::isOptimisticId(message.id))
        raiseWholeUpTo(message.id);
}

void ChatHistorySync::catchUp()
{
    runCatchUp(m_catchUp.begin()); // runs on by itself until it succeeds or is superseded
}

QCoro::Task<void> ChatHistorySync::runCatchUp(LatestWins::Ticket ticket)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const QString backendID = m_context.backend.id();
    const auto superseded = [&] { return !watch || !ticket.isCurrent() || m_context.backend.id() != backendID; };
    for (;;) {
        const std::optional<qint64> since = m_context.isTeam() ? std::nullopt : wholeUpTo();
        if (!since) {
            // A team chat, or nothing to ask after: a newest page fetched from now on, merged.
            auto settling = settle();
            co_await settling;
            if (superseded())
                co_return;
            auto loading = loadNewest(true);
            co_await loading;
            if (superseded())
                co_return;
            if (m_lastNewestLoad == LoadOutcome::Succeeded) {
                m_catchUpDue = false;
                m_inStep = true;
                co_return;
            }
            if (m_lastNewestLoad == LoadOutcome::Unauthorized)
                co_return; // the load has reported it
        } else {
            const Outcome<ChatHistoryResponse> reply = co_await fetchSince(*since, ticket.token());
            if (superseded())
                co_return; // a closed chat, a newer drop or a newer catch-up: dropped, silently
            if (reply) {
                QList<ChatMessage> missed = reply->messages;
                std::stable_sort(missed.begin(), missed.end(),
                                 [](const ChatMessage& a, const ChatMessage& b) { return a.id < b.id; });
                for (const ChatMessage& m : std::as_const(missed))
                    raiseWholeUpTo(m.id);
                m_catchUpDue = false;
                m_inStep = true;
                Q_EMIT caughtUp(missed);
                if (superseded())
                    co_return;
                Q_EMIT readSucceeded();
                co_return;
            }
            const ChatFailure failure = classifyChatFailure(reply.failure);
            report(reply.failure);
            if (failure != ChatFailure::Other || superseded())
                co_return; // a refused session goes to sign-in; a cancellation says nothing
        }
        // It failed: try again after the heal interval, unless superseded meanwhile.
        co_await attempt(m_context.time.sleepFor(healInterval, ticket.token()));
        if (superseded())
            co_return;
    }
}

// ---- Shortened steps -----------------------------------------------------------------------

void ChatHistorySync::expandIfShortened(const ChatMessage& message)
{
    if (m_context.isTeam() || !isShortenedStep(message))
        return;
    runExpand(message); // runs on by itself; `stop` does not end it
}

QCoro::Task<void> ChatHistorySync::runExpand(ChatMessage step)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const Outcome<ChatMessage> full =
        co_await attempt(m_chat.expandStep(m_context.agentId(), step.id, m_lifetime.token()));
    if (!watch || !full)
        co_return; // gone, or the shortened step stays
    // A newer version that arrived meanwhile (the stream's final text, or a new shortened
    // copy with its own expansion) is newer than this answer: it stays. A step taken out
    // meanwhile is not put back.
    m_messages.replaceVersion(step, *full);
}

// ---- State ---------------------------------------------------------------------------------

void ChatHistorySync::report(std::exception_ptr failure)
{
    switch (classifyChatFailure(failure)) {
    case ChatFailure::Cancelled:
        break;
    case ChatFailure::Unauthorized:
        Q_EMIT unauthorized();
        break;
    case ChatFailure::Other:
        Q_EMIT failed(ErrorText::message(failure));
        break;
    }
}

void ChatHistorySync::setHistoryLoaded(bool on)
{
    if (changes(m_historyLoaded, on))
        Q_EMIT historyLoadedChanged();
}

void ChatHistorySync::setHistoryReconciled(bool on)
{
    if (changes(m_historyReconciled, on))
        Q_EMIT historyReconciledChanged();
}

void ChatHistorySync::setHasMoreHistory(bool on)
{
    if (changes(m_hasMoreHistory, on))
        Q_EMIT hasMoreHistoryChanged();
}

void ChatHistorySync::setIsLoadingOlder(bool on)
{
    if (changes(m_isLoadingOlder, on))
        Q_EMIT isLoadingOlderChanged();
}
