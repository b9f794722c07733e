/*
 * Builds one pill per title, whose click handler holds its own copy of `pick` and the pill's index
 * in `titles`; `select` marks at most one pill, and none for an index of -1.
 */
#include "Views/Memory/MemoryTabRow.h"

#include "Views/Memory/MemoryPillButton.h"

MemoryTabRow::MemoryTabRow(const QStringList& titles, std::function<void(qsizetype)> pick)
{
    setSpacing(6);
    for (qsizetype i = 0; i < titles.size(); ++i) {
        auto* pill = new MemoryPillButton(titles[i], MemoryPillButton::Look::tab);
        connect(pill, &QAbstractButton::clicked, this, [pick, i] {
            if (pick)
                pick(i);
        });
        m_pills.append(pill);
        addWidget(pill);
    }
    addStretch(1);
}

void MemoryTabRow::select(qsizetype index)
{
    for (qsizetype i = 0; i < m_pills.size(); ++i)
        m_pills[i]->setSelected(i == index);
}
