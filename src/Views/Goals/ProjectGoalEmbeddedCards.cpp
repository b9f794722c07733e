#include "Views/Goals/ProjectGoalEmbeddedCards.h"

#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "Views/Goals/GoalFailuresCard.h"
#include "Views/Goals/GoalRunsCard.h"
#include "Views/Goals/GoalStaffingCard.h"
#include "Views/Goals/GoalWorkPlanCard.h"

#include <QBoxLayout>

ProjectGoalEmbeddedCards::~ProjectGoalEmbeddedCards()
{
    for (const QPointer<QWidget>& card : std::as_const(m_cards))
        delete card.data();
}

void ProjectGoalEmbeddedCards::place(QBoxLayout* column, QWidget* card)
{
    const bool hidden = card->testAttribute(Qt::WA_WState_ExplicitShowHide) && card->testAttribute(Qt::WA_WState_Hidden);
    column->addWidget(card);
    card->setVisible(!hidden);
}

void ProjectGoalEmbeddedCards::beginRound()
{
    m_taken.clear();
}

void ProjectGoalEmbeddedCards::endRound()
{
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (m_taken.contains(it.key()) && it.value()) {
            ++it;
            continue;
        }
        if (it.value())
            it.value()->deleteLater(); // a button of it may still be in its click
        it = m_cards.erase(it);
    }
}

QWidget* ProjectGoalEmbeddedCards::take(const QString& key, const std::function<QWidget*()>& make)
{
    m_taken.insert(key);
    QPointer<QWidget>& card = m_cards[key];
    if (!card)
        card = make();
    return card;
}

GoalWorkPlanCard* ProjectGoalEmbeddedCards::workPlan(const QString& goalId, QWidget* parent)
{
    return static_cast<GoalWorkPlanCard*>(take(QStringLiteral("plan:") + goalId, [&] {
        return new GoalWorkPlanCard(m_model->slug(), goalId, m_model->changeHandler(), m_model->api(), m_model->drafts(),
                                    parent);
    }));
}

GoalFailuresCard* ProjectGoalEmbeddedCards::failures(const QString& goalId, QWidget* parent)
{
    return static_cast<GoalFailuresCard*>(take(QStringLiteral("failures:") + goalId, [&] {
        auto* model = new GoalFailuresModel(m_model->slug(), goalId, m_model->changeHandler(),
                                            GoalFailuresService(m_model->api()), m_model->drafts());
        return new GoalFailuresCard(model, true, parent);
    }));
}

GoalStaffingCard* ProjectGoalEmbeddedCards::staffing(const QString& goalId, QWidget* parent)
{
    return static_cast<GoalStaffingCard*>(take(QStringLiteral("staffing:") + goalId, [&] {
        return new GoalStaffingCard(m_model->slug(), goalId, m_model->changeHandler(), m_model->api(),
                                    m_model->drafts(), parent);
    }));
}

GoalRunsCard* ProjectGoalEmbeddedCards::runs(const QString& goalId, QWidget* parent)
{
    return static_cast<GoalRunsCard*>(take(QStringLiteral("runs:") + goalId, [&] {
        return new GoalRunsCard(m_model->slug(), goalId, m_model->api(), parent);
    }));
}
