#pragma once

#include "Models/Agents/ProjectAssigneeOption.h"
#include "ViewModels/Projects/ProjectTaskRowInputs.h"

#include <QList>
#include <QWidget>

class CardButton;
class ProjectTaskBoardModel;
class QMenu;
class ThemedLabel;

// One card of the task board: its status as the service words it, its text and who has it,
// and the controls the card allows (the assign menu, "Dispatch", "Close"), each bound to the
// card as drawn. The controls stand disabled while a change of the card is on its way.
class ProjectTaskRow : public QWidget {
    Q_OBJECT
public:
    ProjectTaskRow(ProjectTask task, ProjectTaskBoardModel& board, QWidget* parent = nullptr);

    const ProjectTask& task() const { return m_inputs.task; }
    // What the row was drawn from.
    const ProjectTaskRowInputs& inputs() const { return m_inputs; }
    ThemedLabel* statusLabel() const { return m_status; }
    ThemedLabel* textLabel() const { return m_text; }
    ThemedLabel* assigneeLabel() const { return m_assignee; }
    // Null when the card does not allow them.
    CardButton* assignButton() const { return m_assign; }
    QMenu* assignMenu() const { return m_menu; }
    CardButton* dispatchButton() const { return m_dispatch; }
    CardButton* closeButton() const { return m_close; }

private:
    ProjectTaskRowInputs m_inputs;
    // The choices the assign menu lists.
    QList<ProjectAssigneeOption> m_menuOptions;
    ThemedLabel* m_status = nullptr;
    ThemedLabel* m_text = nullptr;
    ThemedLabel* m_assignee = nullptr;
    CardButton* m_assign = nullptr;
    QMenu* m_menu = nullptr;
    CardButton* m_dispatch = nullptr;
    CardButton* m_close = nullptr;
};
