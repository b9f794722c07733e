#pragma once

#include "ViewModels/Goals/GoalCardState.h"

#include <QPointer>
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
// subgoals as nested cards. Drawn from its state (the goal and the tab's state, as the tab's
// model computes it); every action is the tab's. The card stays while its goal is listed:
// a new state draws its content again in place, the cards of its work kept across that, and
// the keyboard stays on the card (on the same control when it is still there and enabled).
class ProjectGoalCard : public QWidget {
    Q_OBJECT
public:
    ProjectGoalCard(ProjectGoalsModel* model, ProjectGoalEmbeddedCards& cards, GoalCardState state,
                    QWidget* parent = nullptr);

    const GoalCardState& state() const { return m_state; }
    // Shows the card's new state; a state equal to the one shown changes nothing.
    void apply(GoalCardState state);
    // How many times the card's content has been drawn (tests and benchmarks).
    int drawings() const { return m_drawings; }

    const ProjectGoal& goal() const { return m_state.goal; }
    int depth() const { return m_state.depth; }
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
    // Draws the content of the state shown into a new frame, in place of the one before.
    void draw();
    void clearParts();
    // Where the keyboard is in the card before a drawing, and its return after it.
    void holdFocus();
    void returnFocus();

    ProjectGoalsModel* m_model;
    ProjectGoalEmbeddedCards& m_cards;
    GoalCardState m_state;
    int m_drawings = 0;
    // The control that had the keyboard, while the keyboard waits on the card: the goal of the
    // card it stood in (this one or a subgoal's), its name, its place among that card's
    // controls and, in a text field, the caret.
    QPointer<QWidget> m_focused;
    QString m_focusGoal;
    QString m_focusName;
    qsizetype m_focusStop = -1;
    int m_caret = -1;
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
