#pragma once

#include <QHBoxLayout>
#include <QList>
#include <QStringList>

#include <functional>

class MemoryPillButton;

// The tab pills of a memory panel, 6 points apart from the left, one for each title; a click
// on one hands its place to `pick`, and `select` marks the pill of the tab shown. A layout,
// laid in the panel's column or set on the bar that frames it.
class MemoryTabRow : public QHBoxLayout {
    Q_OBJECT
public:
    MemoryTabRow(const QStringList& titles, std::function<void(qsizetype)> pick);

    QList<MemoryPillButton*> pills() const { return m_pills; }
    void select(qsizetype index);

private:
    QList<MemoryPillButton*> m_pills;
};
