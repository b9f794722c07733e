#pragma once

#include <QWidget>

class FleetActivityPanel;
class ProjectActivityFeedView;
class ProjectAttentionCard;
class ProjectDetailModel;
class ProjectGoalsSummaryCard;
class ProjectHealthCard;
class ProjectOverviewTabModel;
class ProjectOverviewView;
class ProjectTasksSummaryCard;

// The Overview tab of a project's screen: the brief with its materials, the health card, who is
// busy, what needs the owner, the goals and tasks summaries and the activity feed, over the
// tab's model, which the screen's model keeps. The cards that read their own data read when
// the tab comes on screen; what they still read ends with the tab.
class ProjectOverviewTab : public QWidget {
    Q_OBJECT
public:
    ProjectOverviewTab(ProjectDetailModel& screen, ProjectOverviewTabModel& model, QWidget* parent = nullptr);
    ~ProjectOverviewTab() override;

    ProjectOverviewTabModel& model() const { return m_model; }
    // The cards that read their own data read now (once per tab shown).
    void cameOnScreen();

    ProjectOverviewView* briefEditor() const { return m_overview; }
    ProjectHealthCard* healthCard() const { return m_healthCard; }
    FleetActivityPanel* activityPanel() const { return m_activityPanel; }
    ProjectAttentionCard* attentionCard() const { return m_attentionCard; }
    ProjectGoalsSummaryCard* goalsCard() const { return m_goalsCard; }
    ProjectTasksSummaryCard* tasksCard() const { return m_tasksCard; }
    ProjectActivityFeedView* activityFeed() const { return m_feedView; }

private:
    ProjectOverviewTabModel& m_model;
    ProjectOverviewView* m_overview = nullptr;
    ProjectHealthCard* m_healthCard = nullptr;
    FleetActivityPanel* m_activityPanel = nullptr;
    ProjectAttentionCard* m_attentionCard = nullptr;
    ProjectGoalsSummaryCard* m_goalsCard = nullptr;
    ProjectTasksSummaryCard* m_tasksCard = nullptr;
    ProjectActivityFeedView* m_feedView = nullptr;
};
