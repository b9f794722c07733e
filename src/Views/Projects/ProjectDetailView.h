#pragma once

#include "Models/Projects/ProjectTab.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "Views/Projects/ProjectAddMemberSheet.h"
#include "Views/Projects/ProjectTabViews.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class AgentListViewModel;
class FleetActivityPanel;
class ProjectAttentionCard;
class ProjectBriefModel;
class ProjectGoalsSummaryCard;
class ProjectHealthCard;
class ProjectMaterialsModel;
class ProjectOverviewView;
class ProjectTasksSummaryCard;
class OrvOutlineButton;
class ProjectActivityFeedView;
class ProjectContentLayout;
class ProjectHeaderView;
class ProjectTabBar;
class QScrollArea;
class QStackedLayout;
class ThemedLabel;

// The screen of one project in the main window's detail area, on its own model: a spinner
// while the project first loads; then the header, the tab bar and the selected tab's content
// (with the screen's error and warning lines under it); "Project not found" when the service
// says there is none; or why the project could not be read, with "Retry". The model's task
// starts when the screen is first shown and ends with the screen. A tab's view exists only
// while its tab is selected.
class ProjectDetailView : public QWidget {
    Q_OBJECT
public:
    static inline const QString notFoundTitle = QStringLiteral("Project not found");
    static inline const QString notFoundDetail = QStringLiteral("It may have been deleted.");
    static inline const QString laterTabText = QStringLiteral("This tab comes in a later version.");

    // `tabs` makes the views of the tabs other features contribute.
    ProjectDetailView(QString slug, AgentListViewModel& vm, ProjectDetailModel::Environment environment,
                      ProjectTabViews tabs = {}, QWidget* parent = nullptr);
    ~ProjectDetailView() override;

    const QString& slug() const { return m_model->slug(); }
    ProjectDetailModel& model() const { return *m_model; }

    // ---- Widgets (tests drive them) --------------------------------------------------------
    // The page of the model's screen now.
    QWidget* currentPage() const;
    QWidget* page(ProjectDetailModel::Screen screen) const;
    ProjectHeaderView* header() const { return m_header; }
    ProjectTabBar* tabBar() const { return m_tabBar; }
    QScrollArea* contentScroll() const { return m_scroll; }
    // The selected tab's view, and the width it is laid out at.
    QWidget* tabView() const { return m_tabView; }
    int contentWidth() const;
    // The Overview tab's parts; null unless it shows.
    ProjectActivityFeedView* activityFeed() const { return m_feedView; }
    ProjectOverviewView* briefEditor() const { return m_overview; }
    ProjectBriefModel* briefModel() const { return m_briefModel; }
    ProjectMaterialsModel* materialsModel() const { return m_materialsModel; }
    ProjectHealthCard* healthCard() const { return m_healthCard; }
    FleetActivityPanel* activityPanel() const { return m_activityPanel; }
    ProjectAttentionCard* attentionCard() const { return m_attentionCard; }
    ProjectGoalsSummaryCard* goalsCard() const { return m_goalsCard; }
    ProjectTasksSummaryCard* tasksCard() const { return m_tasksCard; }
    ThemedLabel* errorLine() const { return m_errorLine; }
    ThemedLabel* warningLine() const { return m_warningLine; }
    ThemedLabel* failureText() const { return m_failureText; }
    OrvOutlineButton* retryButton() const { return m_retry; }
    // The add-member sheet while it shows (the people model's add action opens it).
    ProjectAddMemberSheet* addMemberSheet() const { return m_addMemberSheet; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildProjectPage();
    QWidget* buildNotFoundPage();
    QWidget* buildFailedPage();
    QWidget* buildTabView(ProjectTab tab);
    QWidget* buildOverview();
    // The overview's cards that read their own data are on screen.
    void overviewCameOnScreen();
    void syncOverview();
    void syncScreen();
    void syncTab();
    void syncMessages();
    void syncAddMemberSheet();

    ProjectDetailModel* m_model = nullptr;
    ProjectTabViews m_tabs;
    QStackedLayout* m_pages = nullptr;
    QWidget* m_loadingPage = nullptr;
    QWidget* m_projectPage = nullptr;
    QWidget* m_notFoundPage = nullptr;
    QWidget* m_failedPage = nullptr;
    ProjectHeaderView* m_header = nullptr;
    ProjectTabBar* m_tabBar = nullptr;
    QScrollArea* m_scroll = nullptr;
    ProjectContentLayout* m_contentLayout = nullptr;
    QWidget* m_stack = nullptr;
    QWidget* m_tabView = nullptr;
    ProjectActivityFeedView* m_feedView = nullptr;
    ProjectOverviewView* m_overview = nullptr;
    ProjectBriefModel* m_briefModel = nullptr;
    ProjectMaterialsModel* m_materialsModel = nullptr;
    ProjectHealthCard* m_healthCard = nullptr;
    FleetActivityPanel* m_activityPanel = nullptr;
    ProjectAttentionCard* m_attentionCard = nullptr;
    ProjectGoalsSummaryCard* m_goalsCard = nullptr;
    ProjectTasksSummaryCard* m_tasksCard = nullptr;
    ThemedLabel* m_errorLine = nullptr;
    ThemedLabel* m_warningLine = nullptr;
    ThemedLabel* m_failureText = nullptr;
    OrvOutlineButton* m_retry = nullptr;
    QPointer<ProjectAddMemberSheet> m_addMemberSheet;
};
