#include "Models/Transcript/DerivedRowsStore.h"

#include "Models/Transcript/ChatStepGrouping.h"
#include "Models/Transcript/MessagePresentationResolver.h"
#include "Models/Transcript/TranscriptRows.h"

namespace {

// How many drawn messages a row stands for.
qsizetype messagesIn(const ChatRowItem& row)
{
    if (const auto* group = row.group())
        return group->middle.size() + 2;
    if (const auto* chips = row.chips())
        return chips->size();
    return row.message() ? 1 : 0;
}

template <class T>
void truncate(QList<T>& list, qsizetype size)
{
    if (list.size() > size)
        list.remove(size, list.size() - size);
}

} // namespace

QString DerivedRowsStore::title(const ChatBackend& backend)
{
    if (const Agent* agent = backend.agent())
        return agent->name;
    return backend.team()->label;
}

bool DerivedRowsStore::standsAlone(const ChatMessage& message, ChatSurface surface)
{
    if (!TranscriptRows::isRendered(message, surface))
        return false;
    switch (MessagePresentationResolver::cachedVariant(message, surface)) {
    case MessageVariant::usage:
    case MessageVariant::artifact:
    case MessageVariant::media:
    case MessageVariant::service:
        return false;
    default:
        break;
    }
    if (ChatStepGrouping::isGroupable(message, surface) || ChatStepGrouping::isInternalCollabEvent(message, surface))
        return false;
    return surface != ChatSurface::team || !ChatStepGrouping::turnWorkId(message);
}

std::shared_ptr<const DerivedRowsBox> DerivedRowsStore::derivedRows(const ChatBackend& backend,
                                                                    const QList<ChatMessage>& messages,
                                                                    qint64 messagesVersion, qsizetype reach)
{
    const ChatSurface surface = backend.kind() == ChatBackend::Kind::Team ? ChatSurface::team : ChatSurface::solo;
    return derivedRows(backend.id(), title(backend), surface, messages, messagesVersion, reach);
}

std::shared_ptr<const DerivedRowsBox> DerivedRowsStore::derivedRows(const QString& backendID, const QString& title,
                                                                    ChatSurface surface,
                                                                    const QList<ChatMessage>& messages,
                                                                    qint64 messagesVersion, qsizetype reach)
{
    reach = qMax<qsizetype>(1, reach);
    const bool sameKey = m_box && m_backendID == backendID && m_title == title && m_messagesVersion == messagesVersion;
    if (sameKey && (m_box->complete || m_box->rows.size() >= reach))
        return m_box;

    std::optional<qsizetype> base;
    if (m_box && m_backendID == backendID && m_surface == surface) {
        // The same version holds the same messages: only the reach grew.
        base = sameKey ? std::optional<qsizetype>(m_base) : locate(messages);
    } else {
        clear();
        m_surface = surface;
    }
    qsizetype unchanged = 0;
    if (base) {
        const qsizetype limit = qMin(m_inputs.size(), messages.size() - *base);
        while (unchanged < limit && m_inputs[unchanged] == messages[*base + unchanged])
            ++unchanged;
        // The first derived message itself changed: where to start is chosen again.
        if (unchanged == 0 && !m_inputs.isEmpty())
            base.reset();
    }
    const auto fresh = [&] {
        clear();
        m_surface = surface;
        m_base = reach == everyRow ? 0 : pivotFor(messages, messages.size(), 0, reach);
        rebuild(messages, 0);
    };
    m_total = messages.size();
    if (base) {
        m_base = *base;
        rebuild(messages, unchanged);
    } else {
        fresh();
    }
    m_reused = m_base + unchanged;
    // More rows wanted than the derived part gives, or a part that no longer begins at a
    // message standing alone (older history came in front of every message): the part
    // before it goes in front.
    if (m_base > 0 && (m_rows.size() < reach || m_inputs.isEmpty() || !standsAlone(m_inputs.constFirst(), m_surface))
        && !extend(messages, reach)) {
        fresh();
        m_reused = 0;
    }
    m_total = messages.size();
    makeBox();
    m_backendID = backendID;
    m_title = title;
    m_messagesVersion = messagesVersion;
    return m_box;
}

DerivedRowsBox DerivedRowsStore::derive(const QList<ChatMessage>& messages, ChatSurface surface)
{
    DerivedRowsStore store;
    return *store.derivedRows(QString(), QString(), surface, messages, 0);
}

void DerivedRowsStore::clear()
{
    *this = DerivedRowsStore();
}

std::optional<qsizetype> DerivedRowsStore::locate(const QList<ChatMessage>& messages) const
{
    if (m_inputs.isEmpty())
        return m_base == 0 ? std::optional<qsizetype>(0) : std::nullopt;
    const qint64 first = m_inputs.constFirst().id;
    const qsizetype grown = messages.size() - m_total;
    // Messages changed or arrived at the end, or older ones were put in front.
    for (const qsizetype at : {m_base, m_base + grown})
        if (at >= 0 && at < messages.size() && messages[at].id == first)
            return at;
    // Older ones in front and newer ones at the end.
    for (qsizetype at = m_base + 1; at < m_base + grown && at < messages.size(); ++at)
        if (messages[at].id == first)
            return at;
    return std::nullopt;
}

qsizetype DerivedRowsStore::pivotFor(const QList<ChatMessage>& messages, qsizetype end, qsizetype rowsAfter,
                                     qsizetype reach) const
{
    if (reach == everyRow)
        return 0;
    // Walking back, the rows are counted from below: a message that stands alone is a row,
    // and so is, at least, each stretch of other drawn messages between two of them.
    qsizetype rows = rowsAfter;
    bool inStretch = false;
    for (qsizetype i = end - 1; i > 0; --i) {
        const ChatMessage& message = messages[i];
        if (!TranscriptRows::isRendered(message, m_surface)
            || MessagePresentationResolver::cachedVariant(message, m_surface) == MessageVariant::usage)
            continue;
        if (standsAlone(message, m_surface)) {
            inStretch = false;
            if (++rows >= reach)
                return i;
        } else if (!inStretch) {
            inStretch = true;
            ++rows;
        }
    }
    return 0;
}

void DerivedRowsStore::rebuild(const QList<ChatMessage>& messages, qsizetype unchanged)
{
    // Let go of the last box first: unless a reader still holds it, the lists below are
    // then unshared and change in place.
    m_box.reset();
    rewindTo(unchanged);
    const qsizetype firstNewKept = m_kept.size();
    for (qsizetype i = m_base + unchanged; i < messages.size(); ++i)
        appendInput(messages[i]);
    const qsizetype firstChanged = m_surface == ChatSurface::team ? orderTurnsFrom(firstNewKept) : firstNewKept;
    buildRowsFrom(firstChanged);
}

namespace {

// `front` followed by `back` from `from` on: moved out of `back`, or copied while a reader
// still shares its list (the part before `from` is then never copied).
template <class T>
QList<T> joined(QList<T> front, QList<T> back, qsizetype from)
{
    if (from >= back.size())
        return front;
    front.reserve(front.size() + back.size() - from);
    if (!back.isDetached()) {
        front.append(std::as_const(back).sliced(from));
        return front;
    }
    for (auto it = back.begin() + from; it != back.end(); ++it)
        front.append(std::move(*it));
    return front;
}

// `front` followed by the indices of `back` from `from` on, each moved by `by`.
QList<qsizetype> joinedMoved(QList<qsizetype> front, const QList<qsizetype>& back, qsizetype from, qsizetype by)
{
    front.reserve(front.size() + qMax<qsizetype>(0, back.size() - from));
    for (qsizetype i = from; i < back.size(); ++i)
        front.append(back[i] + by);
    return front;
}

} // namespace

bool DerivedRowsStore::extend(const QList<ChatMessage>& messages, qsizetype reach)
{
    // The new part ends at the first derived message that stands alone: no row, turn or
    // run crosses it, so what follows it stays as it is.
    qsizetype pivot = 0;
    while (pivot < m_inputs.size() && !standsAlone(m_inputs[pivot], m_surface))
        ++pivot;
    if (pivot == m_inputs.size())
        return false;
    const qsizetype keptAt = m_keptBefore[pivot];
    const qsizetype rowAt = m_rowOf[keptAt];
    const qsizetype end = m_base + pivot;
    const qsizetype from = pivotFor(messages, end, m_rows.size() - rowAt, reach);

    DerivedRowsStore part;
    part.m_surface = m_surface;
    for (qsizetype i = from; i < end; ++i)
        part.appendInput(messages[i]);
    part.buildRowsFrom(m_surface == ChatSurface::team ? part.orderTurnsFrom(0) : 0);

    m_box.reset();
    const qsizetype inputs = part.m_inputs.size();
    const qsizetype kept = part.m_kept.size();
    const qsizetype rows = part.m_rows.size();
    // What followed the new part's newest reply before the pivot now points to it.
    const qsizetype lastReply = part.m_lastReply.isEmpty() ? -1 : part.m_lastReply.constLast();
    const auto reply = [&](qsizetype index) { return index >= keptAt ? index - keptAt + kept : lastReply; };

    QList<qsizetype> lastReplies = std::move(part.m_lastReply);
    lastReplies.reserve(lastReplies.size() + m_lastReply.size() - keptAt);
    for (qsizetype k = keptAt; k < m_lastReply.size(); ++k)
        lastReplies.append(reply(m_lastReply[k]));
    QList<SpendEvent> events = std::move(part.m_spendEvents);
    for (const SpendEvent& event : std::as_const(m_spendEvents))
        if (event.input >= pivot)
            events.append({event.input - pivot + inputs, reply(event.reply), event.label});

    m_inputs = joined(std::move(part.m_inputs), std::move(m_inputs), pivot);
    m_keptBefore = joinedMoved(std::move(part.m_keptBefore), m_keptBefore, pivot, kept - keptAt);
    m_kept = joined(std::move(part.m_kept), std::move(m_kept), keptAt);
    m_lastReply = std::move(lastReplies);
    m_spendEvents = std::move(events);
    if (m_surface == ChatSurface::team) {
        m_ordered = joined(std::move(part.m_ordered), std::move(m_ordered), keptAt);
        m_turnStart = joinedMoved(std::move(part.m_turnStart), m_turnStart, keptAt, kept - keptAt);
    }
    m_rows = joined(std::move(part.m_rows), std::move(m_rows), rowAt);
    m_rowStart = joinedMoved(std::move(part.m_rowStart), m_rowStart, rowAt, kept - keptAt);
    m_rowOf = joinedMoved(std::move(part.m_rowOf), m_rowOf, keptAt, rows - rowAt);
    m_base = from;
    respend();
    return true;
}

void DerivedRowsStore::makeBox()
{
    auto box = std::make_shared<DerivedRowsBox>();
    box->rendered = rendered();
    box->rows = m_rows;
    box->spendByMessageId = m_spend;
    box->complete = m_base == 0;
    if (m_surface == ChatSurface::team) {
        TranscriptRows::TeamChoices choices = TranscriptRows::teamChoices(m_ordered);
        box->teamChoiceMessageId = choices.messageId;
        box->teamChoices = std::move(choices.choices);
    }
    m_box = std::move(box);
}

void DerivedRowsStore::respend()
{
    m_spend.clear();
    for (const SpendEvent& event : std::as_const(m_spendEvents))
        if (event.reply >= 0)
            m_spend.insert(m_kept[event.reply].id, event.label);
}

void DerivedRowsStore::rewindTo(qsizetype input)
{
    const qsizetype kept = input < m_keptBefore.size() ? m_keptBefore[input] : m_kept.size();
    truncate(m_inputs, input);
    truncate(m_keptBefore, input);
    truncate(m_kept, kept);
    truncate(m_lastReply, kept);
    bool dropped = false;
    while (!m_spendEvents.isEmpty() && m_spendEvents.constLast().input >= input) {
        m_spendEvents.removeLast();
        dropped = true;
    }
    if (dropped)
        respend();
}

void DerivedRowsStore::appendInput(const ChatMessage& message)
{
    const qsizetype input = m_inputs.size();
    m_inputs.append(message);
    m_keptBefore.append(m_kept.size());
    if (!TranscriptRows::isRendered(message, m_surface))
        return;
    const qsizetype lastReply = m_lastReply.isEmpty() ? -1 : m_lastReply.constLast();
    // Spend lines are never drawn: they label the newest reply drawn before them (kept for
    // later when that reply lies before the derived part).
    if (MessagePresentationResolver::cachedVariant(message, m_surface) == MessageVariant::usage) {
        if (auto label = TranscriptRows::spendLabel(message)) {
            if (lastReply >= 0)
                m_spend.insert(m_kept[lastReply].id, *label);
            m_spendEvents.append({input, lastReply, std::move(*label)});
        }
        return;
    }
    m_lastReply.append(message.role == QLatin1String("assistant") ? m_kept.size() : lastReply);
    m_kept.append(message);
}
qsizetype DerivedRowsStore::orderTurnsFrom(qsizetype from)
{
    // The turn of the last unchanged message may go on in the new ones: start over at its start.
    const qsizetype start = from > 0 ? m_turnStart[from - 1] : 0;
    truncate(m_turnStart, start);
    std::optional<QString> previous;
    for (qsizetype k = start; k < m_kept.size(); ++k) {
        std::optional<QString> work = ChatStepGrouping::turnWorkId(m_kept[k]);
        const bool continues = k > start && work && work == previous;
        m_turnStart.append(continues ? m_turnStart[k - 1] : k);
        previous = std::move(work);
    }
    truncate(m_ordered, start);
    m_ordered.append(ChatStepGrouping::orderedTurns(m_kept.mid(start)));
    return start;
}

void DerivedRowsStore::buildRowsFrom(qsizetype renderedIndex)
{
    // The row holding the last unchanged message may go on in the new ones (a run of steps,
    // a run of artifacts): start over at that row.
    qsizetype row = 0;
    qsizetype start = 0;
    if (renderedIndex > 0) {
        row = m_rowOf[renderedIndex - 1];
        start = m_rowStart[row];
    }
    truncate(m_rows, row);
    truncate(m_rowStart, row);
    truncate(m_rowOf, start);
    const QList<ChatMessage>& messages = rendered();
    const QList<ChatRowItem> fresh =
        TranscriptRows::collapseArtifactRuns(ChatStepGrouping::rows(messages.mid(start), m_surface), m_surface);
    for (const ChatRowItem& item : fresh) {
        const qsizetype count = messagesIn(item);
        m_rowStart.append(start);
        for (qsizetype c = 0; c < count; ++c)
            m_rowOf.append(m_rows.size());
        m_rows.append(item);
        start += count;
    }
}
