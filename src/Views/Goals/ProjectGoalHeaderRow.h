#pragma once

#include "Models/Goals/ProjectGoal.h"

#include <QWidget>

#include <functional>

class CardButton;
class ChatCardFrame;
class SymbolLabel;
class ThemedLabel;

// The top row of a goal card: the objective, whose goal it is, the phase while it is
// under way, the toggle of its subgoal list, and the status pill (the outcome once the
// goal is settled). Drawn from the goal alone; the toggle asks the card to open or close
// the subgoals.
class ProjectGoalHeaderRow : public QWidget {
    Q_OBJECT
public:
    ProjectGoalHeaderRow(const ProjectGoal& goal, qsizetype childCount, bool isOpen, std::function<void()> toggle,
                         QWidget* parent = nullptr);

    ThemedLabel* objectiveLabel() const { return m_objective; }
    SymbolLabel* ownerLabel() const { return m_owner; }
    // Null while the phase is not under way.
    ThemedLabel* phaseLabel() const { return m_phase; }
    // Null without subgoals.
    CardButton* toggleButton() const { return m_toggle; }
    ThemedLabel* statusLabel() const { return m_status; }
    ChatCardFrame* statusPill() const { return m_pill; }

private:
    ThemedLabel* m_objective = nullptr;
    SymbolLabel* m_owner = nullptr;
    ThemedLabel* m_phase = nullptr;
    CardButton* m_toggle = nullptr;
    ThemedLabel* m_status = nullptr;
    ChatCardFrame* m_pill = nullptr;
};
