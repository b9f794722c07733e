/*
 * Holds one chat's messages and folds incoming ones into them along several paths: by identifier
 * with replacement, by adding only what was never held, or wholesale. Two structures support this:
 * a set of identifiers seen since the last full replacement, and a position index built on demand
 * by indexOf. A path that shifts positions must reset that index, or a later merge would write
 * over the wrong message. Changes go through didChange, so observers can compare versions, while
 * restore stays silent and store writes to the cache only when called.
 */
#include "ViewModels/Chat/ChatMessageList.h"

#include "Models/Chat/ChatHistoryCache.h"
#include "ViewModels/Chat/ChatContext.h"

#include <algorithm>

// The context is kept by reference, so it must outlive the list.
ChatMessageList::ChatMessageList(const ChatContext& context, QObject* parent) : QObject(parent), m_context(context) {}

void ChatMessageList::restore(QList<ChatMessage> messages)
{
    m_messages = std::move(messages);
    m_indexById.reset();
    for (const ChatMessage& m : std::as_const(m_messages))
        m_seenIds.insert(m.id);
}

void ChatMessageList::didChange()
{
    // The sum is done unsigned because signed overflow is undefined; compare versions for
    // equality, not by size.
    m_version = qint64(quint64(m_version) + 1); // wraps
    Q_EMIT changed();
}

void ChatMessageList::sortById()
{
    std::stable_sort(m_messages.begin(), m_messages.end(),
                     [](const ChatMessage& a, const ChatMessage& b) { return a.id < b.id; });
    m_indexById.reset();
}

// Builds the index on the first lookup after a reset, so a run of merges scans the list once
// rather than once per message.
std::optional<qsizetype> ChatMessageList::indexOf(qint64 id)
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

std::optional<qint64> ChatMessageList::newestId() const
{
    // The last element cannot stand in for the maximum, since optimistic copies with negative
    // identifiers may sit at the end.
    if (m_messages.isEmpty())
        return std::nullopt;
    qint64 newest = m_messages.first().id;
    for (const ChatMessage& m : m_messages)
        newest = std::max(newest, m.id);
    return newest;
}

// Scans the list, as a const method cannot build the index. The pointer refers into the list and
// must not be kept across a change.
const ChatMessage* ChatMessageList::find(qint64 id) const
{
    const auto found =
        std::find_if(m_messages.cbegin(), m_messages.cend(), [id](const ChatMessage& m) { return m.id == id; });
    return found == m_messages.cend() ? nullptr : &*found;
}

QList<ChatMessage> ChatMessageList::unseen(const QList<ChatMessage>& incoming) const
{
    QList<ChatMessage> fresh;
    QSet<qint64> taken;
    for (const ChatMessage& m : incoming) {
        // Identifiers taken out by remove stay in the seen set, so a page that still carries such
        // a message does not bring it back; merge, which looks only at what is held, would.
        if (m_seenIds.contains(m.id) || taken.contains(m.id))
            continue;
        taken.insert(m.id);
        fresh.append(m);
    }
    return fresh;
}

ChatMessageList::Merge ChatMessageList::merge(const ChatMessage& message)
{
    if (const auto position = indexOf(message.id)) {
        if (m_messages[*position] == message)
            return Merge::Repeat;
        m_messages[*position] = message;
        didChange();
        return Merge::Replaced;
    }
    m_messages.append(message);
    // An append shifts nothing, so a built index is extended instead of dropped.
    if (m_indexById)
        m_indexById->insert(message.id, m_messages.size() - 1);
    didChange();
    const qsizetype count = m_messages.size();
    // Comparing with the previous last element is enough to spot a late arrival: 4 after [3, 5]
    // triggers the sort and gives [3, 4, 5], with two changes reported; 7 would report one.
    if (count >= 2 && message.id < m_messages[count - 2].id) {
        sortById();
        didChange();
    }
    m_seenIds.insert(message.id);
    return Merge::Added;
}

// With [3, 5, -1] held, the run 7, 5 (edited), 6, 7 (edited) yields [3, 5, 6, 7, -1], where
// changed lists 7, 5, 6 and added lists 7, 6, each in its last version. The list is rearranged
// only after the loop, so positions from indexOf stay valid during it.
ChatMessageList::BatchMerge ChatMessageList::mergeRun(const QList<ChatMessage>& run)
{
    BatchMerge out;
    QList<qint64> order;                  // each identifier changed, at its first change
    QSet<qint64> ordered;
    QHash<qint64, qsizetype> freshAt;     // a new identifier given twice: the later copy wins
    QList<ChatMessage> fresh;
    for (const ChatMessage& message : run) {
        bool changed = false;
        if (const auto taken = freshAt.constFind(message.id); taken != freshAt.cend()) {
            changed = !(fresh[*taken] == message);
            fresh[*taken] = message;
        } else if (const auto position = indexOf(message.id)) {
            changed = !(m_messages[*position] == message);
            m_messages[*position] = message;
        } else {
            freshAt.insert(message.id, fresh.size());
            fresh.append(message);
            changed = true;
        }
        if (changed && !ordered.contains(message.id)) {
            ordered.insert(message.id);
            order.append(message.id);
        }
    }
    if (order.isEmpty())
        return out;
    // With replacements alone no position moves, so the index and order are kept.
    if (!fresh.isEmpty()) {
        // The service's messages in identifier order, then the optimistic copies as they stood.
        QList<ChatMessage> copies;
        QList<ChatMessage> stored;
        // The copies are set apart because their negative identifiers would sort to the front.
        for (ChatMessage& m : m_messages)
            (ChatMessage::isOptimisticId(m.id) ? copies : stored).append(std::move(m));
        stored.append(fresh);
        std::stable_sort(stored.begin(), stored.end(),
                         [](const ChatMessage& a, const ChatMessage& b) { return a.id < b.id; });
        m_messages = std::move(stored) + std::move(copies);
        m_indexById.reset();
        for (const ChatMessage& m : std::as_const(fresh))
            m_seenIds.insert(m.id);
    }
    // Read back from the finished list, so an identifier given several times appears once, with
    // its final content.
    for (const qint64 id : std::as_const(order))
        out.changed.append(m_messages[*indexOf(id)]);
    out.added = std::move(fresh);
    didChange();
    return out;
}

// Unlike merge, this leaves a known message untouched even when the incoming content differs.
QList<ChatMessage> ChatMessageList::mergeUnseen(const QList<ChatMessage>& delta)
{
    const QList<ChatMessage> fresh = unseen(delta);
    if (fresh.isEmpty())
        return fresh;
    const bool hasOwnerMessage = std::any_of(fresh.cbegin(), fresh.cend(),
                                             [](const ChatMessage& m) { return m.role == QLatin1String("user"); });
    // Copies are not matched to messages: one owner message in the delta clears every optimistic
    // copy.
    if (hasOwnerMessage) {
        m_indexById.reset();
        if (m_messages.removeIf([](const ChatMessage& m) { return ChatMessage::isOptimisticId(m.id); }) > 0)
            didChange();
    }
    m_messages.append(fresh);
    m_indexById.reset();
    didChange();
    sortById();
    didChange();
    for (const ChatMessage& m : fresh)
        m_seenIds.insert(m.id);
    return fresh;
}

QList<ChatMessage> ChatMessageList::prependUnseen(const QList<ChatMessage>& older)
{
    QList<ChatMessage> fresh = unseen(older);
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](const ChatMessage& a, const ChatMessage& b) { return a.id < b.id; });
    if (fresh.isEmpty())
        return fresh;
    // Only the older messages are sorted; the held ones keep their order, so the page is expected
    // to precede them.
    m_messages = fresh + m_messages;
    m_indexById.reset();
    didChange();
    for (const ChatMessage& m : std::as_const(fresh))
        m_seenIds.insert(m.id);
    return fresh;
}

bool ChatMessageList::replaceAll(QList<ChatMessage> messages)
{
    if (messages == m_messages)
        return false;
    m_messages = std::move(messages);
    m_indexById.reset();
    didChange();
    // Forgetting the old identifiers lets messages dropped by the replacement be added again by a
    // later page.
    m_seenIds.clear();
    for (const ChatMessage& m : std::as_const(m_messages))
        m_seenIds.insert(m.id);
    return true;
}

bool ChatMessageList::replace(qint64 id, ChatMessage message)
{
    const auto found =
        std::find_if(m_messages.begin(), m_messages.end(), [id](const ChatMessage& m) { return m.id == id; });
    if (found == m_messages.end())
        return false;
    if (message.id != id)
        m_indexById.reset();
    *found = std::move(message);
    didChange();
    return true;
}

bool ChatMessageList::replaceVersion(const ChatMessage& current, ChatMessage replacement)
{
    for (qsizetype i = 0; i < m_messages.size(); ++i) {
        if (m_messages[i].id != current.id)
            continue;
        // The whole message is compared, so a result prepared from an older version cannot
        // overwrite a newer one.
        if (!(m_messages[i] == current))
            return false; // a newer version is held
        if (replacement.id != current.id)
            m_indexById.reset(); // the position index stays exact
        m_messages[i] = std::move(replacement);
        didChange();
        return true;
    }
    return false;
}

bool ChatMessageList::remove(qint64 id)
{
    const qsizetype removed = m_messages.removeIf([id](const ChatMessage& m) { return m.id == id; });
    m_indexById.reset();
    if (removed > 0)
        didChange();
    return removed > 0;
}

void ChatMessageList::appendCopy(const ChatMessage& copy)
{
    // No sort here, which would move the negative identifier to the front.
    m_messages.append(copy);
    m_indexById.reset();
    didChange();
}

bool ChatMessageList::settleCopy(qint64 copyId, const ChatMessage& stored)
{
    const auto copyAt = std::find_if(m_messages.cbegin(), m_messages.cend(),
                                     [copyId](const ChatMessage& m) { return m.id == copyId; });
    // If the stored message has already arrived by another path, nothing changes and the copy
    // remains for the caller to handle.
    if (copyAt == m_messages.cend() || find(stored.id))
        return false;
    // Kept as a number because writing to a shared QList may detach it and invalidate the
    // iterator.
    const qsizetype position = copyAt - m_messages.cbegin();
    m_messages[position] = stored;
    m_indexById.reset();
    // With [5, -1, 8], stored 7 fits in place, while stored 9 sorts to [5, 8, 9]. Either way one
    // change is reported.
    if (position + 1 < m_messages.size() && m_messages[position + 1].id < stored.id)
        sortById();
    didChange();
    m_seenIds.insert(stored.id);
    return true;
}

// Tracks the send separately from the list: nothing is reported, and the copy need not be held.
void ChatMessageList::setUnsent(qint64 copyId, bool unsent)
{
    if (unsent)
        m_unsent.insert(copyId);
    else
        m_unsent.remove(copyId);
}

void ChatMessageList::store() const
{
    // The chat's identifier is read from the context at the time of the call.
    m_context.cache->setMessages(m_context.backend.id(), m_messages);
}
