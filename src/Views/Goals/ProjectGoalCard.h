#pragma once

#include "Models/Goals/ProjectGoal.h"

#include <QWidget>

class CardButton;
class ChatCardFrame;
class GoalReviewCardView;
class ProjectGoalDecisionCard;
class ProjectGoalHeaderRow;
class ProjectGoalProgressRow;
class ProjectGoalRevisionForm;
class ProjectGoalStageMap;
class ProjectGoalWallRow;
class ProjectGoalsModel;
class SymbolLabel;
class ThemedLabel;
class ThemedSpinner;

// One goal of the goals tab: its header and numbers, its plan, the wall it stopped at with
// the door that opens it, the question it puts to the owner, the result waiting for
// review, the revision button and form, the one error or notice line, and — when opened —
// its subgoals as nested cards. Drawn from the goal and the tab's state; every action is
// the tab's. Built again whenever either changes.
class ProjectGoalCard : public QWidget {
    Q_OBJECT
public:
    // `index` names the goal in the tab's list; `depth` is 0 for a top-level card.
    ProjectGoalCard(ProjectGoalsModel* model, qsizetype index, int depth, QWidget* parent = nullptr);

    const ProjectGoal& goal() const { return m_goal; }
    int depth() const { return m_depth; }
    ChatCardFrame* frame() const { return m_frame; }
    ProjectGoalHeaderRow* header() const { return m_header; }
    ProjectGoalProgressRow* progress() const { return m_progress; }
    // Null for a part the goal does not show.
    ProjectGoalStageMap* stageMap() const { return m_stageMap; }
    ProjectGoalWallRow* wallRow() const { return m_wall; }
    ProjectGoalDecisionCard* decisionCard() const { return m_decision; }
    GoalReviewCardView* reviewCard() const { return m_review; }
    CardButton* revisionButton() const { return m_revise; }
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
    ProjectGoalWallRow* m_wall = nullptr;
    ProjectGoalDecisionCard* m_decision = nullptr;
    GoalReviewCardView* m_review = nullptr;
    CardButton* m_revise = nullptr;
    ProjectGoalRevisionForm* m_form = nullptr;
    ThemedLabel* m_error = nullptr;
    SymbolLabel* m_notice = nullptr;
    ThemedSpinner* m_spinner = nullptr;
    QList<ProjectGoalCard*> m_subgoals;
};
