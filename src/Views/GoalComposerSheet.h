#pragma once

#include <QDialog>

class ChatGoalToolModel;
class QPlainTextEdit;

// The sheet in which the owner gives the chat's employee or team a new goal. For now it
// shows the objective step bound to the model's objective draft and its close button;
// the clarifying questions and the finished step come with the goal set-up.
class GoalComposerSheet : public QDialog {
    Q_OBJECT
public:
    GoalComposerSheet(ChatGoalToolModel& model, const QString& subjectName, QWidget* parent = nullptr);

    QPlainTextEdit* objectiveField() const { return m_field; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChatGoalToolModel& m_model;
    QPlainTextEdit* m_field = nullptr;
};
