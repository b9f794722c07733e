#pragma once

#include "ViewModels/Goals/GoalWorkPlanModel.h"

#include <QList>
#include <QWidget>

#include <optional>

class CardButton;
class ChatCardFrame;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class ThemedLabel;
class ThemedSpinner;

// The plan of work the service proposes for one project goal, answered in place: start it
// with reworded steps, send it back with a note, or let the service decide. After a plan was
// sent back it says that the next one comes later; otherwise it takes no room. It reads the
// goal's state once it is made.
class GoalWorkPlanCard : public QWidget {
    Q_OBJECT
public:
    // Over a model its owner keeps (one nobody keeps, as in previews, the card takes over); loads.
    explicit GoalWorkPlanCard(GoalWorkPlanModel* model, QWidget* parent = nullptr);

    GoalWorkPlanModel& model() const { return *m_model; }

    QWidget* panel() const;
    ThemedLabel* coolingLabel() const { return m_cooling; }
    ThemedLabel* costWarning() const { return m_costWarning; }
    ThemedSpinner* spinner() const { return m_spinner; }
    QList<QLineEdit*> stepFields() const { return m_fields; }
    QList<ThemedLabel*> assigneeLabels() const { return m_assignees; }
    CardButton* startButton() const { return m_start; }
    CardButton* notThisButton() const { return m_notThis; }
    CardButton* letThemDecideButton() const { return m_let; }
    QWidget* dismissForm() const { return m_form; }
    QPlainTextEdit* feedbackField() const { return m_feedback; }
    CardButton* sendBackButton() const { return m_sendBack; }
    CardButton* cancelButton() const { return m_cancel; }
    ThemedLabel* errorLabel() const { return m_error; }

    // The warning over the steps that bring somebody new on board; empty for none.
    static QString costWarningText(qsizetype payingItems);

protected:
    void changeEvent(QEvent* event) override;

private:
    void sync();
    void applyColors();
    void rebuildSteps(const GoalWorkPlan& plan);

    GoalWorkPlanModel* m_model;
    ChatCardFrame* m_panel = nullptr;
    ThemedLabel* m_cooling = nullptr;
    ThemedSpinner* m_spinner = nullptr;
    QWidget* m_costRow = nullptr;
    ThemedLabel* m_costWarning = nullptr;
    QVBoxLayout* m_stepLayout = nullptr;
    QList<QWidget*> m_stepRows;
    QList<QLineEdit*> m_fields;
    QList<ThemedLabel*> m_assignees;
    std::optional<GoalWorkPlan> m_shownPlan;
    QWidget* m_decision = nullptr;
    CardButton* m_start = nullptr;
    CardButton* m_notThis = nullptr;
    CardButton* m_let = nullptr;
    QWidget* m_form = nullptr;
    QPlainTextEdit* m_feedback = nullptr;
    CardButton* m_sendBack = nullptr;
    CardButton* m_cancel = nullptr;
    ThemedLabel* m_error = nullptr;
};
