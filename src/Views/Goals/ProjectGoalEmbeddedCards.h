#pragma once

#include <QHash>
#include <QPointer>
#include <QSet>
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
// failed steps, staffing and cycles. The goals tab draws its goal cards again on every
// change, but these outlive the redraw, so what they loaded, an open form and a typed note
// stay: each goal's new card takes its cards back by goal and kind, and once the tab is
// drawn the cards nobody took are deleted.
class ProjectGoalEmbeddedCards {
public:
    explicit ProjectGoalEmbeddedCards(ProjectGoalsModel* model) : m_model(model) {}
    ~ProjectGoalEmbeddedCards();
    ProjectGoalEmbeddedCards(const ProjectGoalEmbeddedCards&) = delete;
    ProjectGoalEmbeddedCards& operator=(const ProjectGoalEmbeddedCards&) = delete;

    // Around one drawing of the tab.
    void beginRound();
    void endRound();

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
    QSet<QString> m_taken;
};
