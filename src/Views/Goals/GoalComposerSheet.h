#pragma once

#include "ViewModels/Goals/ChatGoalToolModel.h"

#include <QDialog>

#include <QDateTime>

#include <functional>
#include <optional>

class ChipButton;
class ClampedLabel;
class ComposerField;
class FieldBox;
class FlowProgressBar;
class FlowTimerChip;
class QAbstractButton;
class OrvPrimaryButton;
class QLabel;
class GoalErrorStrip;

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
    // The name of the model's child timer that closes the sheet after a goal started.
    static inline const QString doneCloseTimerName = QStringLiteral("goalComposerDoneClose");
    // The time constant of the progress bar's creep, in seconds.
    static constexpr double progressTau = 6;

    GoalComposerSheet(ChatGoalToolModel& model, const QString& subjectName, QWidget* parent = nullptr);

    ComposerField* objectiveField() const { return m_field; }
    ComposerField* answerField() const { return m_answerField; }
    // The rounded box each field sits in.
    FieldBox* objectiveBox() const { return m_objectiveBox; }
    FieldBox* answerBox() const { return m_answerBox; }
    QAbstractButton* startButton() const;
    QAbstractButton* answerButton() const;
    // The moment the progress bar and the elapsed-time chip read (the system's by default).
    void setClock(std::function<QDateTime()> clock);

    FlowProgressBar* progressBar() const { return m_progress; }
    FlowTimerChip* timerChip() const { return m_timer; }
    QLabel* questionLabel() const { return m_question; }
    ClampedLabel* doneObjectiveLabel() const { return m_doneObjective; }
    const QList<ChipButton*>& optionChips() const { return m_chips; }
    GoalErrorStrip* errorStrip() const { return m_strip; }
    QWidget* objectiveStep() const { return m_objectiveStep; }
    QWidget* questionStep() const { return m_questionStep; }
    QWidget* doneStep() const { return m_doneStep; }

    // "Question <step> of <total>", "Goal started" or "Understanding the goal".
    static QString stepCaption(const ChatGoalToolModel& model);
    // Where the progress bar rests between requests, and what it creeps toward while one
    // runs: the objective fills the first share and each question one more, out of the
    // questions' total plus one (a total of 0 or less counts as 1); a started goal is full.
    static double progressBase(const ChatGoalToolModel& model);
    static double targetFraction(const ChatGoalToolModel& model);
    // Questions and the started goal always show the bar; the objective only while it is
    // being sent.
    static bool showsProgress(const ChatGoalToolModel& model);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void sync();
    void showOptions();
    void startDoneClose();
    void focusStepField();
    void fitHeight();

    // The step on screen, with what it carries: a new question is a new step.
    struct Step {
        ChatGoalToolModel::Mode mode;
        ChatGoalToolModel::Question question;
        QString doneObjective;
        bool operator==(const Step&) const = default;
    };

    ChatGoalToolModel& m_model;
    ComposerField* m_field = nullptr;
    ComposerField* m_answerField = nullptr;
    FieldBox* m_objectiveBox = nullptr;
    FieldBox* m_answerBox = nullptr;
    OrvPrimaryButton* m_start = nullptr;
    OrvPrimaryButton* m_answer = nullptr;
    FlowProgressBar* m_progress = nullptr;
    FlowTimerChip* m_timer = nullptr;
    QLabel* m_question = nullptr;
    ClampedLabel* m_doneObjective = nullptr;
    QWidget* m_objectiveStep = nullptr;
    QWidget* m_questionStep = nullptr;
    QWidget* m_doneStep = nullptr;
    QWidget* m_chipBox = nullptr;
    QList<ChipButton*> m_chips;
    QStringList m_shownOptions;
    GoalErrorStrip* m_strip = nullptr;
    std::optional<Step> m_step;
};
