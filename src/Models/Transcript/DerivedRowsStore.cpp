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

std::shared_ptr<const DerivedRowsBox> DerivedRowsStore::derivedRows(const ChatBackend& backend,
                                                                    const QList<ChatMessage>& messages,
                                                                    qint64 messagesVersion)
{
    const ChatSurface surface = backend.kind() == ChatBackend::Kind::Team ? ChatSurface::team : ChatSurface::solo;
    return derivedRows(backend.id(), title(backend), surface, messages, messagesVersion);
}

std::shared_ptr<const DerivedRowsBox> DerivedRowsStore::derivedRows(const QString& backendID, const QString& title,
                                                                    ChatSurface surface,
                                                                    const QList<ChatMessage>& messages,
                                                                    qint64 messagesVersion)
{
    if (m_backendID == backendID && m_title == title && m_messagesVersion == messagesVersion && m_box)
        return m_box;

    qsizetype unchanged = 0;
    if (m_box && m_backendID == backendID && m_surface == surface) {
        const qsizetype limit = qMin(m_inputs.size(), messages.size());
        while (unchanged < limit && m_inputs[unchanged] == messages[unchanged])
            ++unchanged;
    } else {
        clear();
        m_surface = surface;
    }
    rebuild(messages, unchanged);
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

void DerivedRowsStore::rebuild(const QList<ChatMessage>& messages, qsizetype unchanged)
{
    // Let go of the last box first: unless a reader still holds it, the lists below are
    // then unshared and change in place.
    m_box.reset();
    m_reused = unchanged;

    rewindTo(unchanged);
    const qsizetype firstNewKept = m_kept.size();
    for (qsizetype i = unchanged; i < messages.size(); ++i)
        appendInput(messages[i]);

    const qsizetype firstChanged = m_surface == ChatSurface::team ? orderTurnsFrom(firstNewKept) : firstNewKept;
    buildRowsFrom(firstChanged);

    auto box = std::make_shared<DerivedRowsBox>();
    box->rendered = rendered();
    box->rows = m_rows;
    box->spendByMessageId = m_spend;
    if (m_surface == ChatSurface::team) {
        TranscriptRows::TeamChoices choices = TranscriptRows::teamChoices(m_ordered);
        box->teamChoiceMessageId = choices.messageId;
        box->teamChoices = std::move(choices.choices);
    }
    m_box = std::move(box);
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
    if (dropped) {
        m_spend.clear();
        for (const SpendEvent& event : std::as_const(m_spendEvents))
            m_spend.insert(event.messageId, event.label);
    }
}

void DerivedRowsStore::appendInput(const ChatMessage& message)
{
    const qsizetype input = m_inputs.size();
    m_inputs.append(message);
    m_keptBefore.append(m_kept.size());
    if (!TranscriptRows::isRendered(message, m_surface))
        return;
    const qsizetype lastReply = m_lastReply.isEmpty() ? -1 : m_lastReply.constLast();
    // Spend lines are never drawn: they label the newest reply drawn before them.
    if (MessagePresentationResolver::cachedVariant(message, m_surface) == MessageVariant::usage) {
        if (lastReply < 0)
            return;
        if (auto label = TranscriptRows::spendLabel(message)) {
            const qint64 reply = m_kept[lastReply].id;
            m_spendEvents.append({input, reply, *label});
            m_spend.insert(reply, *label);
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
