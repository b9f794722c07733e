#pragma once

#include "Models/Transcript/ChatRowItem.h"
#include "ViewModels/Transcript/ChatRowCellInputs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The cell inputs of a transcript's drawn rows, kept from one build to the next.
//
// A row's inputs are made again only when its item, its own state or the values every row
// of the chat shares changed. Every other row keeps the inputs it had, the same object,
// without their being made or compared whole: the list then compares it in constant time
// and keeps its widget and height. A build after an older page or a reveal therefore costs
// the rows that are new, the few whose item changed where the page meets the rows that were
// there (a step run that goes on into the page, the newest row's settling), and a lookup
// for each of the others.
class ChatRowCells {
public:
    using StateOf = std::function<ChatRowState(const QList<ChatRowItem>& rows, qsizetype index)>;

    // Replaces the rows. `shared`: the values every row's inputs share (its item and own
    // state are not read); `stateOf(rows, index)`: the own state of the row at `index` of
    // the new rows. A goal review has no cell.
    void update(QList<ChatRowItem> rows, const ChatRowCellInputs& shared, const StateOf& stateOf);

    const QList<ChatRowItem>& rows() const { return m_rows; }
    // Per row: its inputs; null for a goal review.
    const QList<std::shared_ptr<const ChatRowCellInputs>>& cells() const { return m_cells; }
    // Per row: where the same row (same identifier, equal item) stood before the last
    // update, or -1 for a row that is new or whose item changed.
    const QList<qsizetype>& earlierIndex() const { return m_earlier; }
    // Whether the last update's shared values were those of the update before it.
    bool sharedKept() const { return m_sharedKept; }
    // How many rows' inputs the last update made (for tests and benchmarks).
    qsizetype madeInLastUpdate() const { return m_made; }

private:
    QList<ChatRowItem> m_rows;
    QList<std::shared_ptr<const ChatRowCellInputs>> m_cells;
    QList<qsizetype> m_earlier;
    std::optional<ChatRowCellInputs> m_shared;
    bool m_sharedKept = false;
    qsizetype m_made = 0;
};
