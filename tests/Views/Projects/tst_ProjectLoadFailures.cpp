// A project whose goals, tasks or materials could not be read, in the main window over the
// stand-in service: the header's count of them reads "—", never 0; where the list would be
// (the overview's card and the tab), its failure shows with Retry, never "No … yet"; Retry
// brings the list once the service answers again, and the failure goes.

#include "Net/Http/APIClient.h"
#include "Net/Http/RedirectRule.h"
#include "ProjectWorkspaceWindow.h"
#include "TestSupport.h"
#include "Views/Goals/ProjectGoalsHeaderCard.h"
#include "Views/Goals/ProjectGoalsView.h"
#include "Views/Projects/ProjectGoalsSummaryCard.h"
#include "Views/Projects/ProjectGoalsTab.h"
#include "Views/Projects/ProjectHeaderView.h"
#include "Views/Projects/ProjectMaterialsCard.h"
#include "Views/Projects/ProjectMaterialsTab.h"
#include "Views/Projects/ProjectMetricPillView.h"
#include "Views/Projects/ProjectOverviewView.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Projects/ProjectTaskBoardView.h"
#include "Views/Projects/ProjectTasksSummaryCard.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/SectionFailureRow.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>

namespace {

// Drives one project window per data row with a single list route made to fail, and follows that
// failure from the header to the overview card to the matching tab. The route's handler and the
// test share one atomic flag: the handler reads it on each request, and the test lowers it just
// before clicking Retry, so the same route then answers normally. The handler has to be installed
// before the project is opened, or the first load would succeed and there would be no failure to
// look at.
const QString webshop = QStringLiteral("ceramics-webshop");

// Neither case is an HTTP error status: one is a body announced as too large, the other a 302 to
// another host.
enum class Failure { overTheCap, redirectOffOrigin };

// Answers the route as `failure` has it while `failing` holds, else as the stand-in does.
void failRoute(ProjectWorkspaceWindow& w, const std::string& path, Failure failure,
               std::shared_ptr<std::atomic<bool>> failing)
{
    // The handler outlives this call, so it captures the server pointer, the case and the flag by
    // value; a reference to a parameter would dangle.
    LocalServer* server = &w.f.server;
    server->handle("GET", path, [server, failure, failing](const httplib::Request& req, httplib::Response& res) {
        // Read anew on each request, possibly on a server thread, hence the atomic. Once it is
        // false the request goes to the ordinary routes.
        if (!*failing) {
            server->answerByRoutes(req, res);
            return;
        }
        if (failure == Failure::redirectOffOrigin) {
            res.status = 302;
            res.set_header("Location", "https://elsewhere.example/stolen");
            return;
        }
        // Announced past the cap; the client refuses it from its head.
        res.set_content_provider(size_t(64) * 1024 * 1024, "application/json",
                                 [](size_t, size_t, httplib::DataSink& sink) {
                                     // Offset and length are ignored because each call sends one
                                     // 64 KiB block, and 64 MiB is exactly 1024 of them, so the
                                     // announced length is never overrun. A failed write returns
                                     // false, which ends the body.
                                     static const std::string filler(64 * 1024, ' ');
                                     return sink.write(filler.data(), filler.size());
                                 });
    });
}

// Gives an empty string for a null or hidden row, so one comparison with the expected text checks
// both that the row shows and what it says. Visibility is asked relative to the window, so a row
// inside a hidden parent counts as hidden too.
QString failureOf(const SectionFailureRow* row)
{
    return row && row->isVisibleTo(row->window()) ? row->text()->text() : QString();
}

} // namespace

// QTest stores column values as QVariant, so both enums must be declared as metatypes, outside any
// namespace, before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(ProjectDetailModel::Part)

class TestProjectLoadFailures : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectLoadFailures")); }
    // Runs after each row, when that row's local window is already destroyed.
    void cleanup() { drainEvents(); }

    void aFailedListIsNotAnEmptyOne_data()
    {
        using Part = ProjectDetailModel::Part;
        QTest::addColumn<Part>("part");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("text");
        QTest::newRow("goals over the cap") << Part::goals << Failure::overTheCap << APIClient::tooLargeText;
        QTest::newRow("tasks over the cap") << Part::tasks << Failure::overTheCap << APIClient::tooLargeText;
        QTest::newRow("materials over the cap") << Part::materials << Failure::overTheCap << APIClient::tooLargeText;
        QTest::newRow("goals redirected away") << Part::goals << Failure::redirectOffOrigin
                                               << RedirectRule::untrustedText;
        QTest::newRow("tasks redirected away") << Part::tasks << Failure::redirectOffOrigin
                                               << RedirectRule::untrustedText;
        QTest::newRow("materials redirected away") << Part::materials << Failure::redirectOffOrigin
                                                   << RedirectRule::untrustedText;
    }
    void aFailedListIsNotAnEmptyOne()
    {
        using Part = ProjectDetailModel::Part;
        QFETCH(Part, part);
        QFETCH(Failure, failure);
        QFETCH(QString, text);
        ProjectWorkspaceWindow w;
        const std::string base = "/api/v2/projects/ceramics-webshop";
        // Materials are served under "/files", unlike their name in the model; tasks, for example,
        // give "/api/v2/projects/ceramics-webshop/tasks".
        const std::string path = base + (part == Part::goals ? "/goals" : part == Part::tasks ? "/tasks" : "/files");
        auto failing = std::make_shared<std::atomic<bool>>(true);
        failRoute(w, path, failure, failing);
        QVERIFY(QTest::qWaitFor([&w] { return w.main(); }, 5000));
        QVERIFY(w.openFromSidebar(webshop));
        ProjectDetailView* screen = w.screen();
        // One failed list must not keep the project from opening: the screen still reaches
        // Project, with a warning line.
        QTRY_COMPARE(screen->model().screen(), ProjectDetailModel::Screen::Project);
        drainEvents();
        QVERIFY2(screen->warningLine()->text().contains(QLatin1String("could not be refreshed")),
                 qPrintable(screen->warningLine()->text()));

        // The header: the count of what did not come reads "—", the rest as counted, and
        // nothing claims to need the owner.
        QStringList values;
        for (ProjectMetricPillView* pill : screen->header()->metricPills())
            values << pill->pill().value;
        const QString dash = QStringLiteral("\u2014");
        // Checked in both directions: the pill at 1 reads a dash exactly when tasks failed, the
        // one at 2 exactly when goals did. With materials failing, neither may.
        QCOMPARE(values.at(1) == dash, part == Part::tasks);
        QCOMPARE(values.at(2) == dash, part == Part::goals);
        if (part != Part::materials) {
            // Compares whole values, so a count such as "10" does not trip it.
            QVERIFY(!values.contains(QStringLiteral("0")));
            for (ProjectMetricPillView* pill : screen->header()->metricPills())
                QVERIFY(pill->pill().label != QLatin1String("need attention"));
        }

        // The overview's card of it, then its tab: the failure with Retry, no empty state.
        SectionFailureRow* tabFailure = nullptr;
        // Looks the tab up again on every call, so it can be polled while the view changes; a tab
        // of another type counts as not shown.
        const auto listShown = [&]() -> bool {
            if (part == Part::goals) {
                auto* tab = qobject_cast<ProjectGoalsTab*>(screen->tabView());
                return tab && !tab->goalsView()->cards().isEmpty();
            }
            if (part == Part::tasks) {
                auto* board = screen->tabView()->findChild<ProjectTaskBoardView*>();
                return board && !board->rows().isEmpty();
            }
            auto* tab = qobject_cast<ProjectMaterialsTab*>(screen->tabView());
            return tab && !tab->rows().isEmpty();
        };
        if (part == Part::goals) {
            ProjectGoalsSummaryCard* card = screen->goalsCard();
            QCOMPARE(failureOf(card->failureRow()), text);
            QVERIFY(!card->emptyLabel()->isVisibleTo(card));
            QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Goals), Qt::LeftButton);
            auto* tab = qobject_cast<ProjectGoalsTab*>(screen->tabView());
            QVERIFY(tab);
            // The goals view has a failure row only while there is a failure, so the test waits
            // for the pointer to become non-null before using it.
            QTRY_VERIFY(tab->goalsView()->failureRow());
            QVERIFY(!tab->goalsView()->emptyCard());
            QCOMPARE(tab->goalsView()->headerCard()->chipTexts(), QStringList{dash + QStringLiteral(" goals")});
            tabFailure = tab->goalsView()->failureRow();
        } else if (part == Part::tasks) {
            ProjectTasksSummaryCard* card = screen->tasksCard();
            QCOMPARE(failureOf(card->failureRow()), text);
            QVERIFY(!card->emptyLabel()->isVisibleTo(card));
            QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Tasks), Qt::LeftButton);
            auto* board = screen->tabView()->findChild<ProjectTaskBoardView*>();
            QVERIFY(board);
            QVERIFY(!board->emptyLabel()->isVisibleTo(board));
            tabFailure = board->failureRow();
        } else {
            ProjectMaterialsCard* card = screen->briefEditor()->materialsCard();
            QCOMPARE(failureOf(card->failureRow()), text);
            QVERIFY(!card->showsEmptyState());
            QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Materials), Qt::LeftButton);
            auto* tab = qobject_cast<ProjectMaterialsTab*>(screen->tabView());
            QVERIFY(tab);
            QVERIFY(!tab->showsEmptyLine());
            tabFailure = tab->failureRow();
        }
        drainEvents();
        // Also guards the click below: a null row yields an empty text, and the failed comparison
        // leaves the test before the row is dereferenced.
        QCOMPARE(failureOf(tabFailure), text);

        // Once the service answers again, Retry brings the list and the failure goes.
        QVERIFY(!listShown());
        *failing = false;
        // The flag is already down here; clicked earlier, Retry would meet the same failure again.
        QTest::mouseClick(tabFailure->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(listShown(), 5000);
        QVERIFY(screen->model().hasLoaded(part));
        QVERIFY(screen->model().loadFailure(part).isEmpty());
        // The goals row is asked for afresh, since the view should now return null and the old
        // pointer may no longer be valid. The other two rows stay and are only hidden.
        if (part == Part::goals)
            QVERIFY(!qobject_cast<ProjectGoalsTab*>(screen->tabView())->goalsView()->failureRow());
        else
            QVERIFY(!tabFailure->isVisibleTo(tabFailure->window()));
        // Without clearing, the dash collected before Retry would still be in the list and fail
        // the last check.
        values.clear();
        for (ProjectMetricPillView* pill : screen->header()->metricPills())
            values << pill->pill().value;
        QVERIFY(!values.contains(dash));
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included below for the
// test to link.
QTEST_MAIN(TestProjectLoadFailures)
#include "tst_ProjectLoadFailures.moc"
