#pragma once

#include <QDialog>

class ChatGoalToolModel;
class ChipButton;
class QAbstractButton;
class OrvPrimaryButton;
class QLabel;
class QPlainTextEdit;
class ToolStatusStrip;

// The sheet in which the owner gives the chat's employee or team a new goal. It shows the
// step the goal model's set-up stands at: the objective, a clarifying question with its
// suggested answers, or the started goal, which closes the sheet two seconds later and
// hands the model back to its list. A failed step shows its text with "Retry". Closing
// the sheet by hand leaves the model as it is, so it opens again at the same step.
class GoalComposerSheet : public QDialog {
    Q_OBJECT
public:
    // How long the started goal stays on screen.
    static constexpr int doneShownMs = 2000;

    GoalComposerSheet(ChatGoalToolModel& model, const QString& subjectName, QWidget* parent = nullptr);

    QPlainTextEdit* objectiveField() const { return m_field; }
    QPlainTextEdit* answerField() const { return m_answerField; }
    QAbstractButton* startButton() const;
    QAbstractButton* answerButton() const;
    QLabel* captionLabel() const { return m_caption; }
    QLabel* questionLabel() const { return m_question; }
    QLabel* doneObjectiveLabel() const { return m_doneObjective; }
    const QList<ChipButton*>& optionChips() const { return m_chips; }
    ToolStatusStrip* errorStrip() const { return m_strip; }
    QWidget* objectiveStep() const { return m_objectiveStep; }
    QWidget* questionStep() const { return m_questionStep; }
    QWidget* doneStep() const { return m_doneStep; }

    // "Question <step> of <total>", "Goal started" or "Understanding the goal".
    static QString stepCaption(const ChatGoalToolModel& model);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();
    void showOptions();

    ChatGoalToolModel& m_model;
    QPlainTextEdit* m_field = nullptr;
    QPlainTextEdit* m_answerField = nullptr;
    OrvPrimaryButton* m_start = nullptr;
    OrvPrimaryButton* m_answer = nullptr;
    QLabel* m_caption = nullptr;
    QLabel* m_question = nullptr;
    QLabel* m_doneObjective = nullptr;
    QWidget* m_objectiveStep = nullptr;
    QWidget* m_questionStep = nullptr;
    QWidget* m_doneStep = nullptr;
    QWidget* m_chipBox = nullptr;
    QList<ChipButton*> m_chips;
    QStringList m_shownOptions;
    ToolStatusStrip* m_strip = nullptr;
    int m_lastMode = -1;
};
