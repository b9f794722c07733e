/*
 * Builds the new list of cell inputs row by row and hands a row the same object as before when its
 * item, its own state and the chat's shared values are unchanged. The old lists stay in place
 * until the loop ends, because every step of it looks rows up in them.
 */
#include "ViewModels/Transcript/ChatRowCells.h"

#include <QHash>

void ChatRowCells::update(QList<ChatRowItem> rows, const ChatRowCellInputs& shared, const StateOf& stateOf)
{
    m_sharedKept = m_shared && m_shared->sameChatValues(shared);
    if (!m_sharedKept) {
        m_shared = shared;
        m_shared->item = ChatRowItem::artifactChips({});
    }

    // Rows kept from the last build mostly stand in one run, moved by the rows put in front:
    // each is looked for where the row before it says, and by identifier only when not there.
    QHash<qint64, qsizetype> byId;
    const auto earlierOf = [&](qint64 id, qsizetype guess) -> qsizetype {
        if (guess >= 0 && guess < m_rows.size() && m_rows.at(guess).scrollId() == id)
            return guess;
        if (byId.isEmpty() && !m_rows.isEmpty()) {
            byId.reserve(m_rows.size());
            for (qsizetype i = 0; i < m_rows.size(); ++i)
                byId.insert(m_rows.at(i).scrollId(), i);
        }
        return byId.value(id, -1);
    };

    QList<std::shared_ptr<const ChatRowCellInputs>> cells;
    cells.reserve(rows.size());
    QList<qsizetype> earlier;
    earlier.reserve(rows.size());
    m_made = 0;
    // Example: 20 older rows are put in front. Row 20 was row 0, so `shift` becomes -20 and row 21
    // is looked for at index 1 straight away.
    qsizetype shift = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ChatRowItem& row = rows.at(i);
        const qint64 id = row.scrollId();
        const qsizetype old = earlierOf(id, i + shift);
        if (old >= 0)
            shift = old - i;
        const bool sameItem = old >= 0 && m_rows.at(old) == row;
        earlier.append(sameItem ? old : -1);
        if (row.kind() == ChatRowItem::Kind::goalReview) {
            cells.append(nullptr);
            continue;
        }
        // Asked for rows that keep their inputs too, since the comparison needs it.
        ChatRowState state = stateOf(rows, i);
        const std::shared_ptr<const ChatRowCellInputs>& before = sameItem ? m_cells.at(old) : nullptr;
        if (m_sharedKept && before && state.sameData(*before)) {
            cells.append(before);
            continue;
        }
        auto made = std::make_shared<ChatRowCellInputs>(*m_shared);
        made->item = row;
        static_cast<ChatRowState&>(*made) = std::move(state);
        // `m_shared` may still hold the callbacks of an earlier build, because it is replaced only
        // when the compared values change.
        made->callbacks = shared.callbacks;
        ++m_made;
        cells.append(std::move(made));
    }
    m_rows = std::move(rows);
    m_cells = std::move(cells);
    m_earlier = std::move(earlier);
}
