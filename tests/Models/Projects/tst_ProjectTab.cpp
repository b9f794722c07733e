/*
 * Pins down the fixed list of project tabs, the lookup from title to tab, and the arithmetic that
 * sets how wide a tab's content runs. ProjectTabs::all() drives the checks that must hold for
 * every tab, while tables cover single cases. Tabs travel through the tables as int, which needs
 * no metatype declaration and leaves -1 free to mean no tab.
 */
#include "Models/Projects/ProjectTab.h"

#include <QTest>

// The tabs of a project's screen: their order and titles, and how wide each lets its content
// run.
class TestProjectTab : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twelveTabsInTheirOrder()
    {
        QStringList titles;
        for (ProjectTab tab : ProjectTabs::all())
            titles << ProjectTabs::title(tab);
        // The order matters as well as the names: moving a tab in all() fails this comparison.
        QCOMPARE(titles, (QStringList{"Overview", "Goals", "Strategy", "Metrics", "Knowledge", "Inbox", "Contacts",
                                      "Tasks", "People", "Materials", "Memory", "Settings"}));
    }

    // Only the exact titles name a tab.
    void tabsByTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("tab"); // -1: none
        QTest::newRow("Overview") << "Overview" << int(ProjectTab::Overview);
        QTest::newRow("Settings") << "Settings" << int(ProjectTab::Settings);
        QTest::newRow("lower case") << "tasks" << -1;
        QTest::newRow("a trailing space") << "Tasks " << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("a symbol name") << "checklist" << -1;
    }
    void tabsByTitle()
    {
        QFETCH(QString, title);
        QFETCH(int, tab);
        const std::optional<ProjectTab> found = ProjectTabs::fromTitle(title);
        QCOMPARE(found ? int(*found) : -1, tab);
        // Each title must lead back to its own tab, which also means that no two tabs can share a
        // title.
        for (ProjectTab each : ProjectTabs::all())
            QCOMPARE(ProjectTabs::fromTitle(ProjectTabs::title(each)), std::optional<ProjectTab>(each));
    }

    // The content takes the tab's limit, or the area less 48 points when that is narrower,
    // never less than nothing.
    void contentWidth_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("offered");
        QTest::addColumn<int>("width");
        // 1000 - 48 = 952 is below the overview's limit of 1120, so the area decides. For goals,
        // the limit of 940 is the smaller of the two.
        QTest::newRow("overview in 1000") << int(ProjectTab::Overview) << 1000 << 952;
        QTest::newRow("goals in 1000") << int(ProjectTab::Goals) << 1000 << 940;
        QTest::newRow("tasks in 1000") << int(ProjectTab::Tasks) << 1000 << 760;
        QTest::newRow("overview in 2000") << int(ProjectTab::Overview) << 2000 << 1120;
        QTest::newRow("settings in 2000") << int(ProjectTab::Settings) << 2000 << 940;
        QTest::newRow("memory in 2000") << int(ProjectTab::Memory) << 2000 << 760;
        // 700 - 48 = 652, below the limit of 760.
        QTest::newRow("people in 700") << int(ProjectTab::People) << 700 << 652;
        QTest::newRow("exactly the insets") << int(ProjectTab::Overview) << 48 << 0;
        // 30 - 48 = -18, raised to 0 so that a layout never gets a negative width.
        QTest::newRow("narrower than the insets") << int(ProjectTab::Overview) << 30 << 0;
        QTest::newRow("nothing offered") << int(ProjectTab::Inbox) << 0 << 0;
    }
    void contentWidth()
    {
        QFETCH(int, tab);
        QFETCH(int, offered);
        QFETCH(int, width);
        QCOMPARE(ProjectTabs::contentWidth(ProjectTab(tab), offered), width);
    }

    // The tabs of tables and long forms run wide; the lists run narrow.
    void widthLimits()
    {
        QStringList wide;
        QStringList narrow;
        for (ProjectTab tab : ProjectTabs::all()) {
            if (ProjectTabs::widthLimit(tab) == 940)
                wide << ProjectTabs::title(tab);
            else if (ProjectTabs::widthLimit(tab) == 760)
                narrow << ProjectTabs::title(tab);
            // Wide means exactly the 940 limit. The overview runs wider still, at 1120, yet
            // isWide() is false for it.
            QCOMPARE(ProjectTabs::isWide(tab), ProjectTabs::widthLimit(tab) == 940);
        }
        // These seven, the four narrow tabs and the overview make up all twelve, so a tab given
        // some other limit would drop out of its list and fail here.
        QCOMPARE(wide, (QStringList{"Goals", "Strategy", "Metrics", "Knowledge", "Inbox", "Contacts", "Settings"}));
        QCOMPARE(narrow, (QStringList{"Tasks", "People", "Materials", "Memory"}));
        QCOMPARE(ProjectTabs::widthLimit(ProjectTab::Overview), 1120);
    }
};

// Runs without any application object, so tests added here cannot rely on an event loop.
QTEST_APPLESS_MAIN(TestProjectTab)
#include "tst_ProjectTab.moc"
