#include "HeldReply.h"
#include "ProjectWorkspaceWindow.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "ViewModels/Projects/ProjectModelStore.h"
#include "ViewModels/Projects/ProjectTaskBoardModel.h"
#include "ViewModels/Shell/ShellPreferences.h"
#include "Views/Goals/ProjectGoalCard.h"
#include "Views/Goals/ProjectGoalsView.h"
#include "Views/Projects/ProjectGoalsTab.h"
#include "Views/Projects/ProjectMaterialsTab.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Projects/ProjectTaskBoardView.h"
#include "Views/Projects/ProjectTaskRow.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString webshop = QStringLiteral("ceramics-webshop");
const QString other = QStringLiteral("autumn-catalogue");

// A write the owner starts on a tab of the webshop's screen.
enum class Write { addTask, addLink, pauseGoal };
// How the owner leaves the tab while the write is on its way.
enum class Leave { otherTab, otherProject };

bool choose(ProjectDetailView* screen, ProjectTab tab)
{
    if (!screen)
        return false;
    QTest::mouseClick(screen->tabBar()->pill(tab), Qt::LeftButton);
    return screen->model().tab() == tab && screen->tabView();
}

ProjectTab tabOf(Write write)
{
    switch (write) {
    case Write::addTask:
        return ProjectTab::Tasks;
    case Write::addLink:
        return ProjectTab::Materials;
    case Write::pauseGoal:
        return ProjectTab::Goals;
    }
    return ProjectTab::Overview;
}

ProjectGoalsView* goalsOf(ProjectDetailView* screen)
{
    auto* tab = screen ? qobject_cast<ProjectGoalsTab*>(screen->tabView()) : nullptr;
    return tab ? tab->goalsView() : nullptr;
}

// The first goal of the tab that can be paused.
ProjectGoalCard* pausable(ProjectGoalsView* view)
{
    if (!view)
        return nullptr;
    for (ProjectGoalCard* card : view->cards())
        if (card->pauseButton() && card->pauseButton()->isVisibleTo(card) && card->pauseButton()->isEnabled())
            return card;
    return nullptr;
}

const QString taskText = QStringLiteral("Pack the fair samples");
const QString pressLink = QStringLiteral("https://shop.example/press");

} // namespace

// What the owner starts on a tab of a project runs to its end whatever is chosen meanwhile:
// another tab or another project. The request reaches the service once, its outcome (or the
// service's refusal) lands in the project's screen model, shows on the screen shown when it
// ends, and shows again on the tab when the owner comes back; what the tab was reading is left
// behind.
class TestProjectScreenWrites : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectScreenWrites")); }
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    void cleanup() { drainEvents(); }

    void aWriteRunsToItsEndWhateverIsShown_data()
    {
        QTest::addColumn<Write>("write");
        QTest::addColumn<Leave>("leave");
        QTest::addColumn<bool>("refused");
        for (const auto& [name, write] : {std::pair{"adding a task", Write::addTask},
                                          std::pair{"adding a link", Write::addLink},
                                          std::pair{"pausing a goal", Write::pauseGoal}}) {
            QTest::addRow("%s, another tab", name) << write << Leave::otherTab << false;
            QTest::addRow("%s, another project", name) << write << Leave::otherProject << false;
            QTest::addRow("%s refused, another tab", name) << write << Leave::otherTab << true;
            QTest::addRow("%s refused, another project", name) << write << Leave::otherProject << true;
        }
    }
    void aWriteRunsToItsEndWhateverIsShown()
    {
        QFETCH(Write, write);
        QFETCH(Leave, leave);
        QFETCH(bool, refused);
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(webshop));
        QTRY_COMPARE(w.screen()->model().screen(), ProjectDetailModel::Screen::Project);
        const ProjectTab tab = tabOf(write);
        QVERIFY(choose(w.screen(), tab));

        // The service takes (or refuses) the write once the test lets the reply go.
        const std::string base = "/api/v2/projects/ceramics-webshop";
        std::string method = "POST";
        std::string path;
        QString goalId;
        switch (write) {
        case Write::addTask:
            path = base + "/tasks";
            break;
        case Write::addLink:
            path = base + "/files";
            break;
        case Write::pauseGoal: {
            ProjectGoalCard* card = nullptr;
            QTRY_VERIFY((card = pausable(goalsOf(w.screen()))));
            goalId = card->goal().id;
            method = "PATCH";
            path = base + "/goals/" + goalId.toStdString();
            break;
        }
        }
        const QString refusal = QStringLiteral("The service is read-only just now.");
        // What the screen says of it: the service's words, or for a link the screen's own sentence.
        const QString refusalShown = write == Write::addLink ? ProjectDetailModel::linkFailedText : refusal;
        HeldReply held;
        LocalServer* server = &w.f.server;
        server->handle(method, path, [held, server, refused, refusal](const httplib::Request& req, httplib::Response& res) {
            held.wait();
            if (!refused) {
                server->answerByRoutes(req, res);
                return;
            }
            res.status = 409;
            res.set_content(errorBody(refusal.toStdString()), "application/json");
        });

        switch (write) {
        case Write::addTask: {
            auto* board = w.screen()->tabView()->findChild<ProjectTaskBoardView*>();
            QVERIFY(board);
            QTest::keyClicks(board->draftField(), taskText);
            QTest::mouseClick(board->addButton(), Qt::LeftButton);
            break;
        }
        case Write::addLink: {
            auto* materials = qobject_cast<ProjectMaterialsTab*>(w.screen()->tabView());
            QVERIFY(materials);
            QTest::keyClicks(materials->linkField(), pressLink);
            QTest::mouseClick(materials->addButton(), Qt::LeftButton);
            break;
        }
        case Write::pauseGoal:
            QTest::mouseClick(goalsOf(w.screen())->cardOf(goalId)->pauseButton(), Qt::LeftButton);
            break;
        }
        QTRY_COMPARE(w.requests(method, path), size_t(1));
        const std::shared_ptr<ProjectDetailModel> project = w.screen()->sharedModel();
        QVERIFY(project->hasWorkInFlight());

        const QPointer<ProjectDetailView> left = w.screen();
        if (leave == Leave::otherTab) {
            QVERIFY(choose(w.screen(), ProjectTab::Overview));
        } else {
            QVERIFY(w.openFromSidebar(other));
            QTRY_VERIFY(!left);
            // The webshop's model is kept, with its write on its way.
            QVERIFY(w.main()->projectModels().find(webshop) == project);
        }
        held.release();
        QTRY_VERIFY(!project->hasWorkInFlight());
        drainEvents();
        QCOMPARE(w.requests(method, path), size_t(1));

        // On the screen shown when it ended: the webshop's error line, or nothing of the other
        // project's.
        if (leave == Leave::otherTab) {
            QCOMPARE(w.screen()->errorLine()->isVisible(), refused && write != Write::pauseGoal);
            if (refused && write != Write::pauseGoal)
                QCOMPARE(w.screen()->errorLine()->text(), refusalShown);
        } else {
            QCOMPARE(w.screen()->slug(), other);
            QVERIFY(!w.screen()->errorLine()->isVisible());
            QVERIFY(w.openFromSidebar(webshop));
        }

        // Back on the tab: the outcome shows there.
        QVERIFY(choose(w.screen(), tab));
        switch (write) {
        case Write::addTask: {
            auto* board = w.screen()->tabView()->findChild<ProjectTaskBoardView*>();
            QVERIFY(board);
            bool listed = false;
            for (const ProjectTask& task : project->tasks())
                listed = listed || task.text == taskText;
            QCOMPARE(listed, !refused);
            // A refused card keeps what was typed; a taken one empties the field.
            QCOMPARE(board->draftField()->text(), refused ? taskText : QString());
            QCOMPARE(w.screen()->errorLine()->text(), refused ? refusal : QString());
            break;
        }
        case Write::addLink: {
            auto* materials = qobject_cast<ProjectMaterialsTab*>(w.screen()->tabView());
            QVERIFY(materials);
            bool listed = false;
            for (const ProjectFile& file : project->files())
                listed = listed || file.url == pressLink;
            QCOMPARE(listed, !refused);
            QCOMPARE(materials->linkField()->text(), refused ? pressLink : QString());
            QCOMPARE(w.screen()->errorLine()->text(), refused ? refusalShown : QString());
            break;
        }
        case Write::pauseGoal: {
            ProjectGoalsView* view = goalsOf(w.screen());
            QVERIFY(view);
            ProjectGoalCard* card = nullptr;
            QTRY_VERIFY((card = view->cardOf(goalId)));
            QCOMPARE(view->model()->busyId(), QString());
            if (refused) {
                QVERIFY(card->errorLabel());
                QCOMPARE(card->errorLabel()->text(), refusal);
            } else {
                QVERIFY(!card->errorLabel());
                QCOMPARE(card->goal().status, QStringLiteral("paused"));
            }
            break;
        }
        }
    }

    // Each tab comes back as it was left, in the same project and after another one: what was
    // typed, the filter chosen, the form opened, and where the page was scrolled.
    void aTabComesBackAsItWasLeft_data()
    {
        QTest::addColumn<Leave>("leave");
        QTest::newRow("another tab") << Leave::otherTab;
        QTest::newRow("another project") << Leave::otherProject;
    }
    void aTabComesBackAsItWasLeft()
    {
        QFETCH(Leave, leave);
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(webshop));
        QTRY_COMPARE(w.screen()->model().screen(), ProjectDetailModel::Screen::Project);

        // The task board: a card being written, for someone.
        QVERIFY(choose(w.screen(), ProjectTab::Tasks));
        auto* board = w.screen()->tabView()->findChild<ProjectTaskBoardView*>();
        QVERIFY(board);
        QTest::keyClicks(board->draftField(), taskText);
        // The materials: a pressLink being typed.
        QVERIFY(choose(w.screen(), ProjectTab::Materials));
        auto* materials = qobject_cast<ProjectMaterialsTab*>(w.screen()->tabView());
        QVERIFY(materials);
        QTest::keyClicks(materials->linkField(), pressLink);
        // The goals: the creation form open, scrolled down the page.
        QVERIFY(choose(w.screen(), ProjectTab::Goals));
        ProjectGoalsView* goals = goalsOf(w.screen());
        QVERIFY(goals);
        QTRY_VERIFY(!goals->cards().isEmpty());
        goals->model()->toggle(goals->cards().first()->goal().id);
        drainEvents();
        QScrollBar* bar = w.screen()->contentScroll()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        const int scrolled = bar->maximum() / 2;
        bar->setValue(scrolled);
        const QString expanded = goals->cards().first()->goal().id;

        if (leave == Leave::otherTab) {
            QVERIFY(choose(w.screen(), ProjectTab::Overview));
        } else {
            QVERIFY(w.openFromSidebar(other));
            QVERIFY(w.openFromSidebar(webshop));
            // The project comes back on the tab it was left on.
            QCOMPARE(w.screen()->model().tab(), ProjectTab::Goals);
        }

        QVERIFY(choose(w.screen(), ProjectTab::Goals));
        goals = goalsOf(w.screen());
        QVERIFY(goals);
        QVERIFY(goals->model()->isExpanded(expanded));
        QTRY_COMPARE(w.screen()->contentScroll()->verticalScrollBar()->value(), scrolled);
        QVERIFY(choose(w.screen(), ProjectTab::Materials));
        materials = qobject_cast<ProjectMaterialsTab*>(w.screen()->tabView());
        QVERIFY(materials);
        QCOMPARE(materials->linkField()->text(), pressLink);
        QVERIFY(choose(w.screen(), ProjectTab::Tasks));
        board = w.screen()->tabView()->findChild<ProjectTaskBoardView*>();
        QVERIFY(board);
        QCOMPARE(board->draftField()->text(), taskText);
    }
};

QTEST_MAIN(TestProjectScreenWrites)
#include "tst_ProjectScreenWrites.moc"
