#pragma once

#include <QWidget>

class GoalProposalsCard;
class GoalProposalsModel;
class ProjectGoalsModel;
class ProjectGoalsView;

// The Goals tab of a project's screen: the goals the project proposes, and below them the
// tree of the project's goals with what waits for the owner. The tab hands the view the
// screen's goals, counts and archive state as they change, and a change made in the tab
// has the screen read the goals again (ProjectDetailModel::reloadGoals); the tab never reads
// the goal list itself.
class ProjectGoalsTab : public QWidget {
    Q_OBJECT
public:
    // Over models the project screen keeps (models nobody keeps go with the tab); the proposals
    // card loads when it is made.
    ProjectGoalsTab(ProjectGoalsModel* model, GoalProposalsModel* proposals, QWidget* parent = nullptr);

    GoalProposalsCard* proposalsCard() const { return m_proposals; }
    ProjectGoalsView* goalsView() const { return m_view; }

private:
    GoalProposalsCard* m_proposals = nullptr;
    ProjectGoalsView* m_view = nullptr;
};
