#pragma once

#include "Models/Goals/ProjectGoal.h"

#include <QWidget>

class SymbolLabel;
class ThemedLabel;

// The numbers of a goal card, under its header: progress toward the target with a bar,
// the subgoals' state, the measured effect, how a settled goal ended, and what it spent
// against its ceilings. Each part shows only when the goal has something for it.
class ProjectGoalProgressRow : public QWidget {
    Q_OBJECT
public:
    explicit ProjectGoalProgressRow(const ProjectGoal& goal, QWidget* parent = nullptr);

    // Null for a part that is not shown.
    ThemedLabel* numberLabel() const { return m_number; }
    ThemedLabel* percentLabel() const { return m_percent; }
    QWidget* bar() const { return m_bar; }
    ThemedLabel* childrenLabel() const { return m_children; }
    SymbolLabel* effectLabel() const { return m_effect; }
    ThemedLabel* outcomeLabel() const { return m_outcome; }
    ThemedLabel* factsLabel() const { return m_facts; }
    ThemedLabel* spendLabel() const { return m_spend; }
    // Nothing to show at all: the card leaves the row out.
    bool isEmpty() const;

private:
    ThemedLabel* m_number = nullptr;
    ThemedLabel* m_percent = nullptr;
    QWidget* m_bar = nullptr;
    ThemedLabel* m_children = nullptr;
    SymbolLabel* m_effect = nullptr;
    ThemedLabel* m_outcome = nullptr;
    ThemedLabel* m_facts = nullptr;
    ThemedLabel* m_spend = nullptr;
};
