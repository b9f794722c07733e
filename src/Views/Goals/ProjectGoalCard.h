#pragma once

#include "Models/Goals/ProjectGoal.h"

#include <QWidget>

class CardButton;
class ChatCardFrame;
class GoalFailuresCard;
class GoalReviewCardView;
class GoalRunsCard;
class GoalStaffingCard;
class GoalWorkPlanCard;
class ProjectGoalDecisionCard;
class ProjectGoalEmbeddedCards;
class ProjectGoalHeaderRow;
class ProjectGoalProgressRow;
class ProjectGoalRevisionForm;
class ProjectGoalStageMap;
class ProjectGoalWallRow;
class ProjectGoalsModel;
class SymbolLabel;
class ThemedLabel;
class ThemedSpinner;

// One goal of the goals tab: its header and numbers, its plan (with "Change the path" while
// a step has not started), the wall it stopped at with the door that opens it, the cards of
// its work (the proposed plan of work and failed steps of a project's goal, who will do the
// work, the question it puts to the owner, the result waiting for review, its cycles), the
// row of actions, the revision form, the one error or notice line, and — when opened — its
// subgoals as nested cards. Drawn from the goal and the tab's state; every action is the
// tab's. Built again whenever either changes; the cards of its work are kept across that.
class ProjectGoalCard : public QWidget {
    Q_OBJECT
public:
    // `index` names the goal in the tab's list; `depth` is 0 for a top-level card.
    ProjectGoalCard(ProjectGoalsModel* model, ProjectGoalEmbeddedCards& cards, qsizetype index, int depth,
                    QWidget* parent = nullptr);

    const ProjectGoal& goal() const { return m_goal; }
    int depth() const { return m_depth; }
    ChatCardFrame* frame() const { return m_frame; }
    ProjectGoalHeaderRow* header() const { return m_header; }
    ProjectGoalProgressRow* progress() const { return m_progress; }
    // Null for a part the goal does not show.
    ProjectGoalStageMap* stageMap() const { return m_stageMap; }
    CardButton* changePathButton() const { return m_changePath; }
    ProjectGoalWallRow* wallRow() const { return m_wall; }
    GoalWorkPlanCard* workPlanCard() const { return m_workPlan; }
    GoalFailuresCard* failuresCard() const { return m_failures; }
    GoalStaffingCard* staffingCard() const { return m_staffing; }
    ProjectGoalDecisionCard* decisionCard() const { return m_decision; }
    GoalReviewCardView* reviewCard() const { return m_review; }
    GoalRunsCard* runsCard() const { return m_runs; }
    CardButton* resumeButton() const { return m_resume; }
    CardButton* pauseButton() const { return m_pause; }
    CardButton* revisionButton() const { return m_revise; }
    CardButton* stopButton() const { return m_stop; }
    CardButton* openChatButton() const { return m_openChat; }
    ProjectGoalRevisionForm* revisionForm() const { return m_form; }
    ThemedLabel* errorLabel() const { return m_error; }
    SymbolLabel* noticeLabel() const { return m_notice; }
    ThemedSpinner* spinner() const { return m_spinner; }
    // The cards of the subgoals shown, in order.
    const QList<ProjectGoalCard*>& subgoalCards() const { return m_subgoals; }

private:
    ProjectGoal m_goal;
    int m_depth;
    ChatCardFrame* m_frame = nullptr;
    ProjectGoalHeaderRow* m_header = nullptr;
    ProjectGoalProgressRow* m_progress = nullptr;
    ProjectGoalStageMap* m_stageMap = nullptr;
    CardButton* m_changePath = nullptr;
    ProjectGoalWallRow* m_wall = nullptr;
    GoalWorkPlanCard* m_workPlan = nullptr;
    GoalFailuresCard* m_failures = nullptr;
    GoalStaffingCard* m_staffing = nullptr;
    ProjectGoalDecisionCard* m_decision = nullptr;
    GoalReviewCardView* m_review = nullptr;
    GoalRunsCard* m_runs = nullptr;
    CardButton* m_resume = nullptr;
    CardButton* m_pause = nullptr;
    CardButton* m_revise = nullptr;
    CardButton* m_stop = nullptr;
    CardButton* m_openChat = nullptr;
    ProjectGoalRevisionForm* m_form = nullptr;
    ThemedLabel* m_error = nullptr;
    SymbolLabel* m_notice = nullptr;
    ThemedSpinner* m_spinner = nullptr;
    QList<ProjectGoalCard*> m_subgoals;
};
