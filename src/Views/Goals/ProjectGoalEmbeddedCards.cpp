/*
 * Keeps one widget per goal and kind in a hash, made on first request through take(). Qt parents
 * may delete these widgets at any time; the QPointers then turn null, which take() reads as a card
 * to make again.
 */
#include "Views/Goals/ProjectGoalEmbeddedCards.h"

#include "ViewModels/Goals/GoalFailuresModel.h"
#include "ViewModels/Goals/GoalRunsModel.h"
#include "ViewModels/Goals/GoalStaffingModel.h"
#include "ViewModels/Goals/GoalWorkPlanModel.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "Views/Goals/GoalFailuresCard.h"
#include "Views/Goals/GoalRunsCard.h"
#include "Views/Goals/GoalStaffingCard.h"
#include "Views/Goals/GoalWorkPlanCard.h"

#include <QBoxLayout>

ProjectGoalEmbeddedCards::~ProjectGoalEmbeddedCards()
{
    // Cards already deleted by their parent read as null here, and deleting null does nothing.
    for (const QPointer<QWidget>& card : std::as_const(m_cards))
        delete card.data();
}

void ProjectGoalEmbeddedCards::place(QBoxLayout* column, QWidget* card)
{
    // Read before addWidget(), since reparenting hides the widget. A new card is hidden too, but
    // not by an explicit call, so it counts as shown.
    const bool hidden = card->testAttribute(Qt::WA_WState_ExplicitShowHide) && card->testAttribute(Qt::WA_WState_Hidden);
    column->addWidget(card);
    card->setVisible(!hidden);
}

QWidget* ProjectGoalEmbeddedCards::take(const QString& key, const std::function<QWidget*()>& make)
{
    QPointer<QWidget>& card = m_cards[key];
    if (!card)
        card = make();
    return card;
}

GoalWorkPlanCard* ProjectGoalEmbeddedCards::workPlan(const QString& goalId, QWidget* parent)
{
    // The prefix keeps kinds apart, as in "plan:g1" and "runs:g1", and makes the cast right: one
    // prefix, one type. `parent` matters only when the card is made.
    return static_cast<GoalWorkPlanCard*>(take(QStringLiteral("plan:") + goalId, [&] {
        return new GoalWorkPlanCard(&m_model->workPlan(goalId), parent);
    }));
}

GoalFailuresCard* ProjectGoalEmbeddedCards::failures(const QString& goalId, QWidget* parent)
{
    return static_cast<GoalFailuresCard*>(take(QStringLiteral("failures:") + goalId, [&] {
        return new GoalFailuresCard(&m_model->failures(goalId), true, parent);
    }));
}

GoalStaffingCard* ProjectGoalEmbeddedCards::staffing(const QString& goalId, QWidget* parent)
{
    return static_cast<GoalStaffingCard*>(take(QStringLiteral("staffing:") + goalId, [&] {
        return new GoalStaffingCard(&m_model->staffing(goalId), true, parent);
    }));
}

GoalRunsCard* ProjectGoalEmbeddedCards::runs(const QString& goalId, QWidget* parent)
{
    return static_cast<GoalRunsCard*>(take(QStringLiteral("runs:") + goalId, [&] {
        return new GoalRunsCard(&m_model->runs(goalId), parent);
    }));
}
