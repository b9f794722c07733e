#pragma once

#include "Models/Projects/ProjectTab.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "Views/Projects/ProjectAddMemberSheet.h"
#include "Views/Projects/ProjectTabRegistry.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class FleetActivityPanel;
class ProjectAttentionCard;
class ProjectBriefModel;
class ProjectGoalsSummaryCard;
class ProjectHealthCard;
class ProjectMaterialsModel;
class ProjectOverviewTab;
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

// The screen of one project in the main window's detail area, over the project's model (which
// the session's ProjectModelStore keeps while screens come and go): a spinner while the project
// first loads; then the header, the tab bar and the selected tab's content (with the screen's
// error and warning lines under it); "Project not found" when the service says there is none;
// or why the project could not be read, with "Retry". The model's task runs while the screen
// shows. A tab's view exists only while its tab is selected; its model, made through the tab
// registry on the tab's first showing, stays with the project's model, and the view made again
// shows it as it was left, scrolled where it was.
class ProjectDetailView : public QWidget {
    Q_OBJECT
public:
    static inline const QString notFoundTitle = QStringLiteral("Project not found");
    static inline const QString notFoundDetail = QStringLiteral("It may have been deleted.");
    static inline const QString laterTabText = QStringLiteral("This tab comes in a later version.");

    // Over a kept model, whose environment makes the tabs' models of `tabs` (every tab the
    // screen shows, its own included: addProjectScreenTabs).
    ProjectDetailView(std::shared_ptr<ProjectDetailModel> model, ProjectTabRegistry tabs, QWidget* parent = nullptr);
    // Over a model of its own: the screen's own tabs and those of `tabs`.
    ProjectDetailView(QString slug, DirectoryNavigation& navigation, ProjectDetailModel::Services environment,
                      ProjectTabRegistry tabs = {}, QWidget* parent = nullptr);
    ~ProjectDetailView() override;

    const QString& slug() const { return m_model->slug(); }
    ProjectDetailModel& model() const { return *m_model; }
    const std::shared_ptr<ProjectDetailModel>& sharedModel() const { return m_model; }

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
    // The Overview tab and its parts; null unless it shows.
    ProjectOverviewTab* overviewTab() const;
    ProjectActivityFeedView* activityFeed() const;
    ProjectOverviewView* briefEditor() const;
    ProjectBriefModel* briefModel() const;
    ProjectMaterialsModel* materialsModel() const;
    ProjectHealthCard* healthCard() const;
    FleetActivityPanel* activityPanel() const;
    ProjectAttentionCard* attentionCard() const;
    ProjectGoalsSummaryCard* goalsCard() const;
    ProjectTasksSummaryCard* tasksCard() const;
    ThemedLabel* errorLine() const { return m_errorLine; }
    ThemedLabel* warningLine() const { return m_warningLine; }
    ThemedLabel* failureText() const { return m_failureText; }
    OrvOutlineButton* retryButton() const { return m_retry; }
    // The add-member sheet while it shows (the people model's add action opens it).
    ProjectAddMemberSheet* addMemberSheet() const { return m_addMemberSheet; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildProjectPage();
    QWidget* buildNotFoundPage();
    QWidget* buildFailedPage();
    QWidget* buildTabView(ProjectTab tab);
    // The overview's cards that read their own data are on screen.
    void overviewCameOnScreen();
    void syncScreen();
    void syncTab();
    void syncMessages();
    void syncAddMemberSheet();

    std::shared_ptr<ProjectDetailModel> m_model;
    ProjectTabRegistry m_tabs;
    bool m_appeared = false;
    // The tab whose view shows (its scroll position is kept when another is chosen).
    std::optional<ProjectTab> m_shownTab;
    // The page is being put back where its tab was left (until the owner scrolls it).
    bool m_restoringScroll = false;
    QStackedLayout* m_pages = nullptr;
    QWidget* m_loadingPage = nullptr;
    QWidget* m_projectPage = nullptr;
    QWidget* m_notFoundPage = nullptr;
    QWidget* m_failedPage = nullptr;
    ProjectHeaderView* m_header = nullptr;
    ProjectTabBar* m_tabBar = nullptr;
    QScrollArea* m_scroll = nullptr;
    // What the scroll area moves: opaque, so that a scroll moves what was drawn and draws only
    // the strip it brings into view.
    QWidget* m_scrolledPage = nullptr;
    ProjectContentLayout* m_contentLayout = nullptr;
    QWidget* m_stack = nullptr;
    QWidget* m_tabView = nullptr;
    // The views of tabs left, until their deletion comes.
    QList<QPointer<QWidget>> m_leavingTabViews;
    ThemedLabel* m_errorLine = nullptr;
    ThemedLabel* m_warningLine = nullptr;
    ThemedLabel* m_failureText = nullptr;
    OrvOutlineButton* m_retry = nullptr;
    QPointer<ProjectAddMemberSheet> m_addMemberSheet;
};
