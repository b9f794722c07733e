#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class GoalFailuresCard;
class QBoxLayout;
class GoalRunsCard;
class GoalStaffingCard;
class GoalWorkPlanCard;
class ProjectGoalsModel;

// The cards inside a goal's card that load and keep state of their own: its plan of work,
// failed steps, staffing and cycles. Each is made the first time its goal's card shows it (so
// a goal never drawn reads nothing) and outlives a drawing of that card, so what it loaded, an
// open form and a typed note stay: the card's new content takes it back by goal and kind. One
// that the new content does not take goes with the old content, as it goes with its goal's card.
class ProjectGoalEmbeddedCards {
public:
    explicit ProjectGoalEmbeddedCards(ProjectGoalsModel* model) : m_model(model) {}
    ~ProjectGoalEmbeddedCards();
    ProjectGoalEmbeddedCards(const ProjectGoalEmbeddedCards&) = delete;
    ProjectGoalEmbeddedCards& operator=(const ProjectGoalEmbeddedCards&) = delete;

    // The goal's card of each kind, made (as a child of `parent`) the first time it is asked for.
    GoalWorkPlanCard* workPlan(const QString& goalId, QWidget* parent);
    GoalFailuresCard* failures(const QString& goalId, QWidget* parent);
    GoalStaffingCard* staffing(const QString& goalId, QWidget* parent);
    GoalRunsCard* runs(const QString& goalId, QWidget* parent);

    // Puts a card into a goal card's column, shown or hidden as it was (moving a widget to
    // another parent hides it).
    static void place(QBoxLayout* column, QWidget* card);

private:
    QWidget* take(const QString& key, const std::function<QWidget*()>& make);

    ProjectGoalsModel* m_model;
    QHash<QString, QPointer<QWidget>> m_cards;
};
