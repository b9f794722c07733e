#include "HeldReply.h"
#include "ProjectWorkspaceWindow.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Projects/ProjectActivityFeedModel.h"
#include "ViewModels/Shell/ShellPreferences.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Projects/ProjectActivityFeedView.h"
#include "Views/Projects/ProjectDetailView.h"
#include "Views/Projects/ProjectTaskBoardView.h"
#include "ViewModels/Projects/ProjectTaskBoardModel.h"
#include "Views/Projects/ProjectEventRows.h"
#include "Views/Projects/ProjectHeaderView.h"
#include "Views/Projects/ProjectSectionCard.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Shell/MainView.h"
#include "Views/Shell/RootView.h"
#include "Views/Sidebar/AgentSidebarView.h"
#include "Views/Sidebar/SidebarRow.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/OrvOutlineButton.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/TokenLabel.h"

#include <QPointer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString webshop = QStringLiteral("ceramics-webshop");

using Window = ProjectWorkspaceWindow;

QStringList pillTitles(const ProjectTabBar& bar)
{
    QStringList titles;
    for (ProjectTab tab : ProjectTabs::all())
        titles << bar.pill(tab)->title();
    return titles;
}

} // namespace

// The project screen in the main window, over the stand-in service: opened from the sidebar,
// its states, its tab bar, its activity feed, and another project chosen while it loads.
class TestProjectDetailView : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectDetailView")); }
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    void cleanup() { drainEvents(); }

    // The busy project opens on its overview: its name, twelve tabs with the counts of what
    // waits for the owner, and its newest activity, older pages one "Show earlier" away.
    void theBusyProjectOpens()
    {
        Window w;
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(webshop));
        ProjectDetailView* screen = w.screen();
        QCOMPARE(screen->currentPage(), screen->page(ProjectDetailModel::Screen::Loading));
        QTRY_COMPARE(screen->currentPage(), screen->page(ProjectDetailModel::Screen::Project));
        QCOMPARE(screen->header()->nameLabel()->text(), QStringLiteral("Ceramics webshop"));
        QVERIFY(!screen->header()->archivedPill()->isVisible());
        QVERIFY(!screen->warningLine()->isVisible());
        QVERIFY(!screen->errorLine()->isVisible());

        ProjectTabBar& bar = *screen->tabBar();
        QCOMPARE(pillTitles(bar), (QStringList{"Overview", "Goals", "Strategy", "Metrics", "Knowledge", "Inbox",
                                               "Contacts", "Tasks", "People", "Materials", "Memory", "Settings"}));
        QVERIFY(bar.pill(ProjectTab::Overview)->isActive());
        // Two backlog tasks nobody has; three goals the service says need attention.
        QCOMPARE(bar.pill(ProjectTab::Tasks)->badge(), 2);
        QCOMPARE(bar.pill(ProjectTab::Tasks)->accessibleName(), QStringLiteral("Tasks, 2 need you"));
        QCOMPARE(bar.pill(ProjectTab::Goals)->badge(), 3);
        QCOMPARE(bar.pill(ProjectTab::People)->accessibleName(), QStringLiteral("People"));

        // The feed's newest page, and the next one appended below it on request.
        ProjectActivityFeedView* feed = screen->activityFeed();
        QVERIFY(feed);
        QCOMPARE(feed->rows()->count(), 15);
        QVERIFY(!feed->placeholder()->isVisible());
        QVERIFY(feed->showEarlierButton()->isVisible());
        QTest::mouseClick(feed->showEarlierButton(), Qt::LeftButton);
        QTRY_COMPARE(feed->rows()->count(), 25);
        const auto pages = w.f.server.requests("GET", "/api/v2/projects/ceramics-webshop/events");
        QCOMPARE(pages.back().rawQuery(), std::string("before=1874201338600000011"));
        QVERIFY(!feed->showEarlierButton()->isVisible());
        // The newest row reads as the seed wrote it: its title, the detail that adds to it, a date.
        const ProjectEventRows::Row& newest = feed->rows()->rows().first();
        QCOMPARE(newest.title.texts.join(' '), QStringLiteral("Delivered two posts for review"));
        QCOMPARE(newest.detail.texts.join(' '), QStringLiteral("Glaze stories #5 and #6 wait for your review."));
        QCOMPARE(newest.symbol, QStringLiteral("checkmark.circle"));
        QCOMPARE(newest.time.texts.value(0), QLocale::system().toString(QDateTime(QDate(2025, 3, 14), QTime(4, 0), QTimeZone::utc())
                                                              .toLocalTime(),
                                                          QStringLiteral("d MMM")));

        // The directory heard the roster.
        QCOMPARE(w.directory().projectRosters().value(webshop).size(), 2);
    }

    // A pill selects its tab from anywhere in it; a tab of a later version says so, and the
    // content keeps to the tab's width.
    void tabsAndTheirWidths()
    {
        Window w;
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(webshop));
        ProjectDetailView* screen = w.screen();
        QTRY_COMPARE(screen->model().screen(), ProjectDetailModel::Screen::Project);
        const int offered = screen->contentScroll()->viewport()->width();
        QTRY_COMPARE(screen->contentWidth(), ProjectTabs::contentWidth(ProjectTab::Overview, offered));

        ProjectTabPill* tasks = screen->tabBar()->pill(ProjectTab::Tasks);
        QTest::mouseClick(tasks, Qt::LeftButton, {}, QPoint(2, 2)); // in the padding
        QCOMPARE(screen->model().tab(), ProjectTab::Tasks);
        QVERIFY(tasks->isActive());
        QVERIFY(!screen->tabBar()->pill(ProjectTab::Overview)->isActive());
        QVERIFY(!screen->activityFeed());
        auto* card = qobject_cast<ProjectSectionCard*>(screen->tabView());
        QVERIFY(card);
        QCOMPARE(card->title(), ProjectTaskBoardModel::title);
        QVERIFY(card->findChild<ProjectTaskBoardView*>());
        QTRY_COMPARE(screen->contentWidth(), ProjectTabs::contentWidth(ProjectTab::Tasks, offered));

        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Strategy), Qt::LeftButton);
        card = qobject_cast<ProjectSectionCard*>(screen->tabView());
        QVERIFY(card);
        QStringList texts;
        for (ThemedLabel* label : card->findChildren<ThemedLabel*>())
            texts << label->text();
        QCOMPARE(texts, (QStringList{QStringLiteral("Strategy"), ProjectDetailView::laterTabText}));

        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Settings), Qt::LeftButton);
        QTRY_COMPARE(screen->contentWidth(), ProjectTabs::contentWidth(ProjectTab::Settings, offered));
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Overview), Qt::LeftButton);
        QVERIFY(screen->activityFeed());
        QCOMPARE(screen->activityFeed()->rows()->count(), 15);
    }

    // A project the service does not know is "not found"; one it could not read says why and
    // offers Retry, which opens it.
    void missingAndUnreadableProjects()
    {
        Window w;
        QTRY_VERIFY(w.main());
        w.directory().setTab(SidebarTab::Projects);
        w.directory().setSelectedProjectSlug(QStringLiteral("old-shop"));
        w.main()->syncDetailNow();
        ProjectDetailView* screen = w.screen();
        QVERIFY(screen);
        QTRY_COMPARE(screen->currentPage(), screen->page(ProjectDetailModel::Screen::NotFound));
        QStringList texts;
        for (ThemedLabel* label : screen->currentPage()->findChildren<ThemedLabel*>())
            texts << label->text();
        QCOMPARE(texts, (QStringList{"Project not found", "It may have been deleted."}));

        QVERIFY(w.openFromSidebar(QStringLiteral("autumn-catalogue")));
        screen = w.screen();
        QTRY_COMPARE(screen->currentPage(), screen->page(ProjectDetailModel::Screen::Failed));
        QCOMPARE(screen->failureText()->text(),
                 QStringLiteral("This project is being moved to a new server. Try again in a moment."));
        QVERIFY(screen->retryButton()->isVisible());
        QCOMPARE(w.requests("GET", "/api/v2/projects/autumn-catalogue/files"), size_t(0));
        QTest::mouseClick(screen->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(screen->currentPage(), screen->page(ProjectDetailModel::Screen::Project));
        QCOMPARE(screen->header()->nameLabel()->text(), QStringLiteral("Autumn catalogue"));
        QVERIFY(screen->model().memoryLoaded());
        QCOMPARE(screen->tabBar()->pill(ProjectTab::Tasks)->badge(), 2);
        QCOMPARE(screen->activityFeed()->rows()->count(), 3);
    }

    // An empty project shows its overview with the line that nothing has happened yet.
    void anEmptyProject()
    {
        Window w;
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(QStringLiteral("pottery-classes")));
        ProjectDetailView* screen = w.screen();
        QTRY_COMPARE(screen->model().screen(), ProjectDetailModel::Screen::Project);
        ProjectActivityFeedView* feed = screen->activityFeed();
        QTRY_VERIFY(feed->placeholder()->isVisible());
        QCOMPARE(feed->placeholder()->text(), ProjectActivityFeedView::emptyText);
        QVERIFY(!feed->rows()->isVisible());
        QVERIFY(!feed->showEarlierButton()->isVisible());
        for (ProjectTab tab : ProjectTabs::all())
            QCOMPARE(screen->tabBar()->pill(tab)->badge(), 0);
    }

    // Choosing another project while the first still loads: the first screen goes with its
    // task (its late replies change nothing), and the new one shows only its own project.
    void anotherProjectWhileTheFirstLoads()
    {
        Window w;
        QTRY_VERIFY(w.main());
        HeldReply files;
        w.f.server.handle("GET", "/api/v2/projects/ceramics-webshop/files",
                          [files](const httplib::Request&, httplib::Response& res) {
                              files.wait();
                              res.set_content(R"({"files": []})", "application/json");
                          });
        QVERIFY(w.openFromSidebar(webshop));
        QPointer<ProjectDetailView> first = w.screen();
        QTRY_COMPARE(w.requests("GET", "/api/v2/projects/ceramics-webshop/files"), size_t(1));
        QCOMPARE(first->model().screen(), ProjectDetailModel::Screen::Loading);

        QVERIFY(w.openFromSidebar(QStringLiteral("spring-trade-fair")));
        ProjectDetailView* second = w.screen();
        QVERIFY(second != first);
        QTRY_VERIFY(!first);
        files.release();
        QTRY_COMPARE(second->model().screen(), ProjectDetailModel::Screen::Project);
        drainEvents();
        QCOMPARE(second->header()->nameLabel()->text(), QStringLiteral("Spring trade fair"));
        QCOMPARE(second->model().project()->slug, QStringLiteral("spring-trade-fair"));
        QCOMPARE(second->tabBar()->pill(ProjectTab::Tasks)->badge(), 1);
        QCOMPARE(second->activityFeed()->rows()->count(), 4);
        // Nothing more was asked about the first project once its screen went.
        QCOMPARE(w.requests("GET", "/api/v2/projects/ceramics-webshop/events"), size_t(0));
        QCOMPARE(w.requests("GET", "/api/v2/projects/ceramics-webshop"), size_t(1));
    }
};

QTEST_MAIN(TestProjectDetailView)
#include "tst_ProjectDetailView.moc"
