#pragma once

#include "Models/Goals/ProjectGoal.h"

#include <QPointer>
#include <QWidget>

class CardButton;
class ProjectGoalsModel;
class QPlainTextEdit;
class ThemedLabel;

// The note the owner writes about one goal inside its card: for a goal still at work it
// goes into the next cycle once, for one whose work has ended it orders a follow-up goal,
// which costs tokens. The note is the tab's (one form open at a time); sending it is the
// tab's action.
class ProjectGoalRevisionForm : public QWidget {
    Q_OBJECT
public:
    ProjectGoalRevisionForm(ProjectGoalsModel* model, ProjectGoal goal, QWidget* parent = nullptr);

    ThemedLabel* questionLabel() const { return m_question; }
    QPlainTextEdit* editor() const { return m_editor; }
    ThemedLabel* hintLabel() const { return m_hint; }
    CardButton* sendButton() const { return m_send; }

private:
    void refresh();

    QPointer<ProjectGoalsModel> m_model;
    ProjectGoal m_goal;
    ThemedLabel* m_question = nullptr;
    QPlainTextEdit* m_editor = nullptr;
    ThemedLabel* m_hint = nullptr;
    CardButton* m_send = nullptr;
};
