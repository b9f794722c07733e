// A project's goals tab in the main window over the stand-in service: the owner pauses and
// resumes a goal, answers the question a goal puts to them, and turns down the employee the
// service proposes for a goal; each change ends in the tab showing the service's goals again.
// What the owner leaves in the creation form stays across a change of tab.

#include "HeldReply.h"
#include "ProjectWorkspaceWindow.h"
#include "TestSupport.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "ViewModels/Shell/ShellPreferences.h"
#include "Views/Goals/GoalProposalsCard.h"
#include "Views/Goals/GoalStaffingCard.h"
#include "Views/Goals/ProjectGoalCard.h"
#include "Views/Goals/ProjectGoalDecisionCard.h"
#include "Views/Goals/ProjectGoalsHeaderCard.h"
#include "Views/Goals/ProjectGoalsView.h"
#include "Views/Projects/ProjectGoalsTab.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The goals tab of a project opened from the sidebar.
ProjectGoalsView* openGoals(ProjectWorkspaceWindow& w, const QString& slug)
{
    if (!w.openFromSidebar(slug))
        return nullptr;
    ProjectDetailView* screen = w.screen();
    if (!QTest::qWaitFor([&] { return screen->model().screen() == ProjectDetailModel::Screen::Project; }, 5000))
        return nullptr;
    QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Goals), Qt::LeftButton);
    auto* tab = qobject_cast<ProjectGoalsTab*>(screen->tabView());
    if (!tab || !QTest::qWaitFor([&] { return !tab->goalsView()->cards().isEmpty(); }, 5000))
        return nullptr;
    return tab->goalsView();
}

const ProjectGoal* goalIn(ProjectGoalsView* view, const QString& id)
{
    ProjectGoalCard* card = view->cardOf(id);
    return card ? &card->goal() : nullptr;
}

} // namespace

class TestProjectGoalsEndToEnd : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectGoalsEndToEnd")); }
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    void cleanup() { drainEvents(); }

    void pauseAndResume()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        ProjectGoalsView* view = openGoals(w, QStringLiteral("ceramics-webshop"));
        QVERIFY(view);
        const QString id = QStringLiteral("goal_7f3a21");
        QVERIFY(view->cardOf(id)->pauseButton());
        QVERIFY(!view->cardOf(id)->resumeButton());
        const size_t reads = w.requests("GET", "/api/v2/projects/ceramics-webshop/goals");
        view->cardOf(id)->pauseButton()->click();
        QTRY_VERIFY(goalIn(view, id) && goalIn(view, id)->status == QLatin1String("paused"));
        QTRY_VERIFY(view->model()->busyId().isEmpty());
        QCOMPARE(w.requests("GET", "/api/v2/projects/ceramics-webshop/goals"), reads + 1);
        // The cards drawn while the action ran stand disabled; the tab draws again once it ends.
        QTRY_VERIFY(view->cardOf(id)->resumeButton() && view->cardOf(id)->resumeButton()->isEnabled());
        QVERIFY(!view->cardOf(id)->pauseButton());
        QCOMPARE(view->cardOf(id)->resumeButton()->text(), QStringLiteral("Resume"));

        view->cardOf(id)->resumeButton()->click();
        QTRY_VERIFY(goalIn(view, id) && goalIn(view, id)->status.toLower() != QLatin1String("paused"));
        QTRY_VERIFY(view->model()->busyId().isEmpty());
        QTRY_VERIFY(view->cardOf(id)->pauseButton() && view->cardOf(id)->pauseButton()->isEnabled());
        QCOMPARE(w.requests("PATCH", "/api/v2/projects/ceramics-webshop/goals/goal_7f3a21"), size_t(2));
    }

    void answerAnOwnerDecision()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        ProjectGoalsView* view = openGoals(w, QStringLiteral("ceramics-webshop"));
        QVERIFY(view);
        const QString id = QStringLiteral("goal_3c6b58");
        QCOMPARE(view->sectionTitles().value(0), QStringLiteral("WAITING FOR YOU"));
        ProjectGoalDecisionCard* decision = view->cardOf(id)->decisionCard();
        QVERIFY(decision);
        QVERIFY(!goalIn(view, id)->ownerDecision->chosenId);
        decision->rows().at(0)->click();
        QTRY_VERIFY(goalIn(view, id) && goalIn(view, id)->ownerDecision
                    && goalIn(view, id)->ownerDecision->chosenId == QStringLiteral("newsletter"));
        QTRY_VERIFY(view->model()->busyId().isEmpty());
        QCOMPARE(w.requests("POST", "/api/v2/projects/ceramics-webshop/goals/goal_3c6b58/decision"), size_t(1));
        QVERIFY(!view->cardOf(id)->errorLabel());
    }

    // The stand-in proposes two employees in turn: turning the first down brings the second,
    // which is not hireable yet; hiring from the catalogue closes the goal's staffing.
    void staffAGoal()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        ProjectGoalsView* view = openGoals(w, QStringLiteral("spring-trade-fair"));
        QVERIFY(view);
        const QString id = QStringLiteral("goal_9d02fa");
        GoalStaffingCard* staffing = view->cardOf(id)->staffingCard();
        QVERIFY(staffing);
        QTRY_VERIFY(staffing->isVisible());
        QVERIFY(staffing->hireButton()->isEnabled());
        QTest::mouseClick(staffing->notThisButton(), Qt::LeftButton);
        QTest::keyClicks(staffing->noteField(), QStringLiteral("Someone who has built a stand"));
        staffing->lookElsewhereButton()->click();
        QTRY_VERIFY(staffing->notReadyLabel()->isVisible());
        QVERIFY(!staffing->hireButton()->isEnabled());
        // The dismissal ended in the tab's reload; the same card is kept through it.
        QTRY_VERIFY(view->cardOf(id) && view->cardOf(id)->staffingCard() == staffing);
        QTRY_VERIFY(staffing->playbookButton()->isEnabled());
        staffing->playbookButton()->click();
        QTRY_VERIFY(goalIn(view, id) && !goalIn(view, id)->operational->staffingOpen);
        QTRY_VERIFY(!view->cardOf(id)->staffingCard());
    }

    // A suggested goal started just before the owner opens another project: the card's
    // re-read of the suggestions ends after the screen has gone, and the decision's reload of
    // the goals reaches nothing of the old screen.
    void aDecisionThatEndsAfterTheScreenWent()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        QVERIFY(openGoals(w, QStringLiteral("ceramics-webshop")));
        auto* tab = qobject_cast<ProjectGoalsTab*>(w.screen()->tabView());
        QVERIFY(tab);
        GoalProposalsCard* card = tab->proposalsCard();
        QTRY_VERIFY(!card->rows().isEmpty());
        const QPointer<ProjectDetailView> screen = w.screen();

        HeldReply held;
        const std::string proposals = "/api/v2/projects/ceramics-webshop/goals/proposals";
        w.f.server.handle("GET", proposals, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 200;
            res.set_content(R"({"proposals":[]})", "application/json");
        });
        const size_t reads = w.requests("GET", proposals);
        // Pressed once it is laid out where the owner sees it (a button not yet laid out has no
        // area to press).
        QAbstractButton* start = card->rows()[0].start;
        QTRY_VERIFY(start->isEnabled() && start->isVisible() && !start->rect().isEmpty());
        QTest::mouseClick(start, Qt::LeftButton);
        QTRY_COMPARE(w.requests("POST", proposals), size_t(1));
        QTRY_COMPARE(w.requests("GET", proposals), reads + 1); // the decision went through; its re-read waits

        const size_t goalReads = w.requests("GET", "/api/v2/projects/ceramics-webshop/goals");
        QVERIFY(w.openFromSidebar(QStringLiteral("autumn-catalogue")));
        QTRY_VERIFY(!screen);
        held.release();
        drainEvents();
        QTest::qWait(50);
        drainEvents();
        QCOMPARE(w.requests("GET", "/api/v2/projects/ceramics-webshop/goals"), goalReads);
        QCOMPARE(w.screen()->slug(), QStringLiteral("autumn-catalogue"));
    }

    // What the owner left in the goal creation form (open, the objective typed, the owner
    // chosen) is there again after another tab and back; nothing is created meanwhile.
    void theCreationFormOutlivesAChangeOfTab()
    {
        ProjectWorkspaceWindow w;
        QTRY_VERIFY(w.main());
        ProjectGoalsView* view = openGoals(w, QStringLiteral("ceramics-webshop"));
        QVERIFY(view);
        ProjectGoalsHeaderCard* header = view->headerCard();
        QTest::mouseClick(header->newGoalButton(), Qt::LeftButton);
        QVERIFY(header->form()->isVisibleTo(header));
        const QString objective = QStringLiteral("Reach 40 orders a week");
        QTest::keyClicks(header->objectiveField(), objective);
        QVERIFY(header->ownerPicker()->count() > 1);
        QTest::keyClick(header->ownerPicker(), Qt::Key_Down);
        const QString owner = header->ownerPicker()->currentData().toString();
        QVERIFY(owner != ProjectGoalCreateModel::projectValue);
        QCOMPARE(view->model()->creation().assignee(), owner);

        ProjectDetailView* screen = w.screen();
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Overview), Qt::LeftButton);
        QTRY_VERIFY(!qobject_cast<ProjectGoalsTab*>(screen->tabView()));
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Goals), Qt::LeftButton);
        auto* tab = qobject_cast<ProjectGoalsTab*>(screen->tabView());
        QVERIFY(tab);
        header = tab->goalsView()->headerCard();
        QVERIFY(header->form()->isVisibleTo(header));
        QCOMPARE(header->newGoalButton()->text(), QStringLiteral("Cancel"));
        QCOMPARE(header->objectiveField()->text(), objective);
        QCOMPARE(header->ownerPicker()->currentData().toString(), owner);
        QVERIFY(header->createButton()->isEnabled());
        QCOMPARE(w.requests("POST", "/api/v2/projects/ceramics-webshop/goals"), size_t(0));
    }
};

QTEST_MAIN(TestProjectGoalsEndToEnd)
#include "tst_ProjectGoalsEndToEnd.moc"
