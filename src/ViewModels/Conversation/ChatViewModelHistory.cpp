// The chat model's history: the newest page and its reconciliation with what is on
// screen, older pages, the team roster, the history cache, the employee detail loaded at
// opening with what is read from it and the roster, and the render-cache warm-up.

#include "ViewModels/Conversation/ChatViewModel.h"

#include "Models/Chat/ChatHistoryCache.h"
#include "Models/Agents/LlmModelCatalog.h"
#include "Models/Transcript/MarkdownRenderCache.h"
#include "Models/Transcript/MessagePresentationResolver.h"

#include <QCoroFuture>
#include <QPromise>
#include <QThreadPool>

#include <algorithm>
#include <map>

namespace {

bool isTruncated(const ChatMessage& message)
{
    const auto flag = message.metadata.raw.constFind(QStringLiteral("_truncated"));
    return flag != message.metadata.raw.cend() && flag->boolValue() == std::optional<bool>(true);
}

// A shortened step as a page brings it: role "step", metadata with "_truncated": true.
bool isIncomingTruncatedStep(const ChatMessage& message)
{
    return message.role == QLatin1String("step") && !message.metadata.isEmpty() && isTruncated(message);
}

void sortById(QList<ChatMessage>& messages)
{
    std::stable_sort(messages.begin(), messages.end(),
                     [](const ChatMessage& a, const ChatMessage& b) { return a.id < b.id; });
}

QList<ChatMessage> valuesOf(const std::map<qint64, ChatMessage>& byId)
{
    QList<ChatMessage> out;
    out.reserve(qsizetype(byId.size()));
    for (const auto& [id, message] : byId)
        out.append(message);
    return out;
}

} // namespace

// ---- Newest page -------------------------------------------------------------------------

QCoro::Task<void> ChatViewModel::loadHistory(bool merge)
{
    const auto alive = m_alive;
    if (m_historyLoadTask) {
        // A load is in flight: wait for it; this call loads nothing of its own.
        QFuture<void> running = *m_historyLoadTask;
        co_await running;
        co_return;
    }
    const qint64 generation = ++m_historyLoadGeneration;
    const QString backendID = m_backend.id();
    const CancellationToken token = m_historyRun.reset();
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    m_historyLoadTask = done->future();

    auto loading = performLoadHistory(merge, backendID, token);
    co_await loading;
    done->finish();
    if (!*alive)
        co_return;
    if (m_historyLoadGeneration == generation && m_historyLoadTask)
        m_historyLoadTask.reset();
}

QCoro::Task<void> ChatViewModel::settleHistoryLoad()
{
    if (!m_historyLoadTask)
        co_return;
    QFuture<void> running = *m_historyLoadTask;
    co_await running;
}

QCoro::Task<ChatViewModel::HistoryPage> ChatViewModel::fetchHistoryPage(std::optional<qint64> before,
                                                                        CancellationToken token)
{
    HistoryPage out;
    if (isTeam()) {
        auto request = m_team.load(teamSlug(), teamPageSize, before, token);
        TeamChatResponse reply = co_await request;
        out.messages = std::move(reply.messages);
        out.members = std::move(reply.agents);
        if (reply.page)
            out.hasMore = reply.page->hasMore;
    } else {
        auto request = m_chat.history(agentId(), employeePageSize, std::nullopt, before, token);
        ChatHistoryResponse reply = co_await request;
        out.messages = std::move(reply.messages);
        if (reply.page)
            out.hasMore = reply.page->hasMore;
    }
    co_return out;
}

bool ChatViewModel::reachesHeldMessages(const QList<ChatMessage>& pages) const
{
    const std::optional<qint64> reach = wholeUpTo();
    if (pages.isEmpty() || !reach)
        return true; // nothing held to meet
    const auto oldest = std::min_element(pages.cbegin(), pages.cend(), [](const ChatMessage& a, const ChatMessage& b) {
        return a.id < b.id;
    });
    return oldest->id <= *reach;
}

QCoro::Task<void> ChatViewModel::performLoadHistory(bool merge, QString backendID, CancellationToken token)
{
    const auto alive = m_alive;
    std::optional<HistoryPage> fetched;
    std::exception_ptr failure;
    try {
        auto request = fetchHistoryPage(std::nullopt, token);
        fetched = co_await request;
        // More arrived than a page holds since the list was last whole (a long drop, a cache
        // restored after many new messages): older pages follow, from the oldest one
        // fetched, until they meet what is held, so that no message on screen has to go.
        for (int pages = 1; pages < meetingPageLimit && fetched->hasMore == std::optional<bool>(true); ++pages) {
            if (!*alive || token.isCancelled() || m_backend.id() != backendID
                || reachesHeldMessages(fetched->messages))
                break;
            qint64 oldest = fetched->messages.first().id;
            for (const ChatMessage& m : std::as_const(fetched->messages))
                oldest = std::min(oldest, m.id);
            auto olderRequest = fetchHistoryPage(oldest, token);
            HistoryPage older = co_await olderRequest;
            QList<ChatMessage> earlier;
            for (const ChatMessage& m : std::as_const(older.messages))
                if (m.id < oldest)
                    earlier.append(m);
            fetched->hasMore = earlier.isEmpty() ? std::optional<bool>(false) : older.hasMore;
            fetched->messages = earlier + fetched->messages;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    const bool current = !token.isCancelled() && m_backend.id() == backendID;
    if (!current) {
        m_lastHistoryLoad = LoadOutcome::Dropped;
    } else if (failure) {
        m_lastHistoryLoad = classify(failure) == Failure::Unauthorized ? LoadOutcome::Unauthorized
                                                                        : LoadOutcome::Failed;
        reportLoadFailure(failure);
    } else {
        m_lastHistoryLoad = LoadOutcome::Succeeded;
        if (fetched->members)
            applyTeamRoster(*fetched->members);
        applyHistory(std::move(fetched->messages), merge, fetched->hasMore);
    }
    if (!token.isCancelled() && m_backend.id() == backendID) {
        setHistoryLoaded(true);
        setHistoryReconciled(true);
    }
}

void ChatViewModel::applyTeamRoster(const QList<TeamRosterMember>& members)
{
    QMap<QString, QString> roster;
    QMap<QString, QString> aliases;
    QMap<QString, QString> ids;
    for (const TeamRosterMember& member : members) {
        std::optional<QString> handleKey;
        if (member.handle)
            handleKey = member.handle->toLower();
        else if (member.slug)
            handleKey = member.slug->toLower();
        const QString idKey = QStringLiteral("id:") + member.id.toLower();
        const QString nameKey = QStringLiteral("name:") + member.name.toLower();
        if (handleKey)
            roster.insert(*handleKey, member.avatarUrl.value_or(QString()));
        if (handleKey && !handleKey->isEmpty()) {
            aliases.insert(idKey, *handleKey);
            aliases.insert(nameKey, *handleKey);
        }
        ids.insert(idKey, member.id);
        ids.insert(nameKey, member.id);
        if (handleKey && !handleKey->isEmpty())
            ids.insert(QStringLiteral("handle:") + *handleKey, member.id);
    }
    setRoster(std::move(roster));
    setRosterAliases(std::move(aliases));
    setRosterAgentIDs(ids);
    const QString key = m_backend.id();
    m_cache->setRoster(key, m_roster);
    m_cache->setRosterIDs(key, ids);
}

void ChatViewModel::applyHistory(QList<ChatMessage> page, bool merge, std::optional<bool> hasMore)
{
    sortById(page);
    const QString key = m_backend.id();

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
            for (const ChatMessage& m : std::as_const(m_messages))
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
        for (const ChatMessage& m : std::as_const(m_messages))
            if (!ChatMessage::isOptimisticId(m.id) ? meets : m_unsentCopies.contains(m.id))
                byId.try_emplace(m.id, m);
        for (const ChatMessage& m : std::as_const(page)) {
            if (isIncomingTruncatedStep(m)) {
                const auto present = byId.find(m.id);
                if (present != byId.end() && !isTruncated(present->second))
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
        m_cache->setHasMore(key, m_hasMoreHistory);
    }

    if (next == m_messages)
        return;
    QList<ChatMessage> arrived; // a merged page adds to the open chat; a first page is read at opening
    if (merge)
        for (const ChatMessage& m : std::as_const(next))
            if (!m_seenIds.contains(m.id))
                arrived.append(m);
    setMessages(std::move(next));
    m_seenIds.clear();
    for (const ChatMessage& m : std::as_const(m_messages))
        m_seenIds.insert(m.id);
    m_cache->setMessages(key, m_messages);
    if (newFlag)
        m_cache->setHasMore(key, m_hasMoreHistory); // a list written anew is no longer a trimmed tail
    recomputeThinking();
    markReadAfterArrivals(arrived);
    warmRenderCaches(m_messages.mid(std::max<qsizetype>(0, m_messages.size() - warmUpLimit)));
}

// ---- Older pages -------------------------------------------------------------------------

QCoro::Task<bool> ChatViewModel::loadOlderHistory()
{
    const auto alive = m_alive;
    if (!m_hasMoreHistory || m_isLoadingOlder)
        co_return false;
    std::optional<qint64> cursor;
    for (const ChatMessage& m : std::as_const(m_messages)) {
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
    const qint64 generation = ++m_olderHistoryGeneration;
    const QString backendID = m_backend.id();
    const CancellationToken token = m_olderRun.reset();
    m_olderHistoryTaskActive = true;
    auto fetching = fetchOlderHistory(*cursor, backendID, token);
    const bool applied = co_await fetching;
    if (!*alive)
        co_return false;
    if (m_backend.id() != backendID || m_olderHistoryGeneration != generation)
        co_return false; // stopped or superseded meanwhile: its state is not ours to touch

    m_olderHistoryTaskActive = false;
    if (m_olderPageGate.activeBefore == cursor) {
        m_olderPageGate.activeBefore.reset();
        if (applied)
            m_olderPageGate.lastCompletedBefore = cursor;
    }
    setIsLoadingOlder(false);
    co_return applied;
}

QCoro::Task<bool> ChatViewModel::fetchOlderHistory(qint64 before, QString backendID, CancellationToken token)
{
    const auto alive = m_alive;
    std::optional<QList<ChatMessage>> page;
    bool hasMore = false;
    std::exception_ptr failure;
    try {
        if (isTeam()) {
            auto request = m_team.load(teamSlug(), teamPageSize, before, token);
            TeamChatResponse reply = co_await request;
            page = std::move(reply.messages);
            hasMore = reply.page && reply.page->hasMore;
        } else {
            auto request = m_chat.history(agentId(), employeePageSize, std::nullopt, before, token);
            ChatHistoryResponse reply = co_await request;
            page = std::move(reply.messages);
            hasMore = reply.page && reply.page->hasMore;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return false;
    if (failure) {
        if (!token.isCancelled())
            reportLoadFailure(failure);
        co_return false;
    }
    if (token.isCancelled() || m_backend.id() != backendID)
        co_return false;
    prependHistory(std::move(*page), hasMore);
    co_return true;
}

void ChatViewModel::prependHistory(QList<ChatMessage> page, bool hasMore)
{
    QList<ChatMessage> fresh;
    QSet<qint64> taken;
    for (const ChatMessage& m : std::as_const(page)) {
        if (m_seenIds.contains(m.id) || taken.contains(m.id))
            continue;
        taken.insert(m.id);
        fresh.append(m);
    }
    sortById(fresh);
    const QString key = m_backend.id();
    if (!fresh.isEmpty()) {
        setMessages(fresh + m_messages);
        for (const ChatMessage& m : std::as_const(fresh))
            m_seenIds.insert(m.id);
        m_cache->setMessages(key, m_messages);
        recomputeThinking();
        warmRenderCaches(fresh);
    }
    setHasMoreHistory(hasMore);
    m_cache->setHasMore(key, hasMore);
}

// ---- Employee detail ---------------------------------------------------------------------

QCoro::Task<void> ChatViewModel::loadDetailIfNeeded()
{
    const auto alive = m_alive;
    if (isTeam() || !m_messages.isEmpty() || m_detail)
        co_return;
    std::optional<Agent> loaded;
    try {
        auto request = m_agents.detail(agentId(), m_life.token());
        loaded = co_await request;
    } catch (...) {
        co_return; // silent: no detail, no model label
    }
    if (!*alive)
        co_return;
    setDetail(loaded);
    m_cache->setDetail(m_backend.id(), *loaded);
}

std::optional<QString> ChatViewModel::modelLabel() const
{
    return modelLabel(m_detail);
}

std::optional<QString> ChatViewModel::modelLabel(const std::optional<Agent>& detail)
{
    if (!detail)
        return std::nullopt;
    // The resolved model when the service names one (even an empty one), else the chosen one.
    const std::optional<QString>& identifier = detail->resolvedLlmModel() ? detail->resolvedLlmModel() : detail->llmModel();
    if (!identifier || identifier->isEmpty())
        return std::nullopt;
    if (auto label = LlmModelCatalog::payPerUseLabel(*identifier))
        return label;
    const QStringList pieces = identifier->split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? *identifier : pieces.last();
}

// ---- Team roster -------------------------------------------------------------------------

std::optional<QString> ChatViewModel::artifactAgentID(const ChatMessage& message) const
{
    if (!isTeam())
        return agentId();
    const auto employeeFor = [this](const QString& key) -> std::optional<QString> {
        const auto found = m_rosterAgentIDs.constFind(key);
        return found != m_rosterAgentIDs.cend() ? std::optional<QString>(*found) : std::nullopt;
    };
    // The member the message names, tried in this order; a name the roster does not know
    // lets the next one be tried.
    const JSONObject& meta = message.metadata.raw;
    if (const auto id = MessageMetadata::text(meta, QStringLiteral("member_id")))
        if (auto found = employeeFor(QStringLiteral("id:") + id->toLower()))
            return found;
    if (const auto handle = message.metadata.memberHandle())
        if (auto found = employeeFor(QStringLiteral("handle:") + handle->toLower()))
            return found;
    if (const auto name = MessageMetadata::text(meta, QStringLiteral("member_name")))
        if (auto found = employeeFor(QStringLiteral("name:") + name->toLower()))
            return found;
    if (const auto delegate = MessageMetadata::text(meta, QStringLiteral("delegate_to"))) {
        qsizetype from = 0;
        qsizetype to = delegate->size();
        while (from < to && delegate->at(from) == QLatin1Char('@'))
            ++from;
        while (to > from && delegate->at(to - 1) == QLatin1Char('@'))
            --to;
        const QString handle = delegate->mid(from, to - from).toLower();
        if (handle == QLatin1String("team"))
            return std::nullopt; // handed to the whole team: no one member owns it
        return employeeFor(QStringLiteral("handle:") + handle);
    }
    return std::nullopt;
}

// ---- Render caches -----------------------------------------------------------------------

void ChatViewModel::warmRenderCaches(const QList<ChatMessage>& messages) const
{
    if (messages.isEmpty())
        return;
    const ChatSurface target = surface();
    QThreadPool::globalInstance()->start([messages, target] { prewarmRenderCaches(messages, target); });
}

void ChatViewModel::prewarmRenderCaches(const QList<ChatMessage>& messages, ChatSurface surface)
{
    // Every message's presentation lands in the resolver's shared cache; the employee's
    // plain and report answers are parsed into the Markdown render cache under the key
    // their bubbles read.
    for (const ChatMessage& message : messages)
        MessagePresentationResolver::cachedResolve(message, surface);
    MarkdownRenderCache::shared().prewarm(messages, surface);
}
