#pragma once

#include "Views/Memory/MemoryInputRow.h"
#include "Views/Memory/MemoryPlaceholder.h"
#include "Views/Memory/MemorySectionCard.h"
#include "Views/Widgets/WindowedColumn.h"

// The memory browser of a memory panel, the employee's and the project's alike: "Memory
// browser" with the count of facts in its pill, an optional line under the title, the row that
// teaches a fact, then the facts in their groups (rows of one column, 6 points apart, made
// by `facts`) or the placeholder while there are none.
class MemoryBrowserCard : public MemorySectionCard {
    Q_OBJECT
public:
    struct Look {
        // The line above the teaching row; empty: none.
        QString intro;
        MemoryInputRow::Look teach;
        QString emptyText;
    };

    MemoryBrowserCard(Look look, WindowedColumn::Source facts, QWidget* parent = nullptr);

    // "12 memories", "1 memories", "0 memories".
    static QString countText(qsizetype count);

    MemoryInputRow* teachRow() const { return m_teach; }
    MemoryPlaceholder* placeholder() const { return m_empty; }
    WindowedColumn* factsColumn() const { return m_facts; }
    void setCount(qsizetype count);

private:
    MemoryInputRow* m_teach = nullptr;
    MemoryPlaceholder* m_empty = nullptr;
    WindowedColumn* m_facts = nullptr;
};
