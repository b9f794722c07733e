/*
 * Builds small goals in memory and checks the answers that ProjectGoalState derives from them. Two
 * helpers fill in a goal and its unblock record, and the tests then set the fields that their case
 * turns on. The wall line is table-driven: wallLine_data lays out the rows and QtTest runs
 * wallLine once per row, with a fresh goal. The door and review tests change one goal step by step
 * instead, so their checks depend on the order of the assignments. Where time matters it is passed
 * in, so no result hangs on the clock.
 */
#include "Models/Goals/ProjectGoalState.h"

#include <QTest>

namespace {

using OptText = std::optional<QString>;

// In UTC, so a deadline written out as ISO text names the same instant in any time zone.
const QDateTime fixedNow = QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC);

ProjectGoal goal(const QString& status)
{
    ProjectGoal g;
    g.id = QStringLiteral("g");
    g.objective = QStringLiteral("Sell 40 mugs");
    g.status = status;
    return g;
}

GoalUnblock unblock(const QString& door, const QString& code, bool repeats = false)
{
    GoalUnblock u;
    u.door = door;
    u.code = code;
    u.resumeRepeatsAction = repeats;
    return u;
}

} // namespace

// QtTest carries column values as metatypes. The macro specialises a global template, so it stands
// outside the namespace and before the first addColumn that uses the type.
Q_DECLARE_METATYPE(OptText)

// The door, the wall line and the review of one goal, as its card reads them.
class TestProjectGoalState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wallLine_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<OptText>("pause");
        QTest::addColumn<OptText>("door"); // absent: no unblock record
        QTest::addColumn<QString>("code");
        QTest::addColumn<OptText>("stop");
        QTest::addColumn<OptText>("line");
        QTest::newRow("a pause reason with a label wins") << "paused" << OptText(QStringLiteral("User"))
                                                          << OptText(QStringLiteral("resume")) << "wallet_empty" << OptText()
                                                          << OptText(QStringLiteral("Paused by you"));
        // "mystery" has no label, so the line falls back to the unblock code, with underscores
        // turned to spaces and each word capitalised.
        QTest::newRow("an unlabelled pause shows the code in words")
            << "paused" << OptText(QStringLiteral("mystery")) << OptText(QStringLiteral("resume")) << "wallet_empty"
            << OptText() << OptText(QStringLiteral("Wallet Empty"));
        QTest::newRow("a review door shows no code") << "awaiting_review" << OptText() << OptText(QStringLiteral("review"))
                                                     << "wallet_empty" << OptText() << OptText();
        QTest::newRow("a door of none shows no code") << "active" << OptText() << OptText(QStringLiteral("none"))
                                                      << "access_required" << OptText() << OptText();
        // The capital S shows that the status is matched without regard to case. The reason keeps
        // its lower case here, unlike a code: owner_request becomes "owner request".
        QTest::newRow("a stopped goal's reason") << "Stopped" << OptText() << OptText() << "" << OptText(QStringLiteral("owner_request"))
                                                 << OptText(QStringLiteral("Stopped: owner request"));
        QTest::newRow("a reached goal's reason too") << "reached" << OptText() << OptText() << ""
                                                     << OptText(QStringLiteral("target_met"))
                                                     << OptText(QStringLiteral("Stopped: target met"));
        QTest::newRow("a live goal's stop reason is not a wall") << "active" << OptText() << OptText() << ""
                                                                 << OptText(QStringLiteral("owner_request")) << OptText();
        // The door is neither "review" nor "none", so its code is shown and the stop reason is not
        // reached.
        QTest::newRow("the code comes before the stop reason")
            << "stopped" << OptText() << OptText(QStringLiteral("stop_only")) << "budget_exhausted"
            << OptText(QStringLiteral("owner_request")) << OptText(QStringLiteral("Budget Exhausted"));
        // The review door hides only needs_review. The search goes on, and a failed goal may show
        // its stop reason.
        QTest::newRow("a review door falls through to the stop reason")
            << "Failed" << OptText() << OptText(QStringLiteral("review")) << "needs_review"
            << OptText(QStringLiteral("gave_up")) << OptText(QStringLiteral("Stopped: gave up"));
        QTest::newRow("a paused goal without a record or a label") << "paused" << OptText() << OptText() << ""
                                                                    << OptText() << OptText();
    }
    void wallLine()
    {
        QFETCH(QString, status);
        QFETCH(OptText, pause);
        QFETCH(OptText, door);
        QFETCH(QString, code);
        QFETCH(OptText, stop);
        QFETCH(OptText, line);
        ProjectGoal g = goal(status);
        g.pauseReason = pause;
        // Without a door the goal has no unblock record at all, which is a different case from a
        // record whose door is "none".
        if (door)
            g.unblock = unblock(*door, code);
        g.stopReason = stop;
        QCOMPARE(ProjectGoalState::wallLine(g), line);
    }

    // The effective door and its control: the unblock record's door, else "resume" for a
    // paused goal; the employee's doors offer nothing to a project-owned goal.
    void door()
    {
        ProjectGoal g = goal(QStringLiteral("Paused"));
        QCOMPARE(ProjectGoalState::effectiveDoor(g), QStringLiteral("resume"));
        // The "resume" door comes from the status alone here, and it yields no control.
        QVERIFY(!ProjectGoalState::doorControl(g));
        g.status = QStringLiteral("active");
        QCOMPARE(ProjectGoalState::effectiveDoor(g), QStringLiteral("none"));
        g.unblock = unblock(QStringLiteral("raise_budget"), QStringLiteral("budget"));
        QCOMPARE(ProjectGoalState::doorControl(g)->control, GoalCopy::DoorControl::raiseBudget);
        g.unblock = unblock(QStringLiteral("activate_agent"), QString());
        QCOMPARE(ProjectGoalState::doorControl(g)->control, GoalCopy::DoorControl::openEmployee);
        // The door is still activate_agent, which gave openEmployee a line earlier, so only the
        // new owner can account for the missing control.
        g.owner = ProjectGoal::Owner{QStringLiteral("project"), {}, {}, {}, {}};
        QVERIFY(!ProjectGoalState::doorControl(g));
        // The third argument sets resumeRepeatsAction, which the hint has to warn about. Only its
        // opening words are checked.
        g.unblock = unblock(QStringLiteral("resume"), QString(), true);
        QVERIFY(ProjectGoalState::doorHint(g).startsWith(QStringLiteral("Resuming repeats")));
    }

    void reviewItem()
    {
        ProjectGoal g = goal(QStringLiteral("awaiting_review"));
        // An empty objective makes the item fall back to "this goal", while the definition of done
        // below loses its surrounding white space.
        g.objective.clear();
        g.definitionOfDone = QStringLiteral("  Forty orders paid \n");
        GoalPendingReviewRef review;
        review.runId = QStringLiteral("run 7");
        // The record holds its deadline as text: one hour after fixedNow, so 11:00 UTC.
        review.reviewDeadline = fixedNow.addSecs(3600).toString(Qt::ISODate);
        review.onExpiry = QStringLiteral("accept");
        g.pendingReview = review;
        const std::optional<GoalReviewItem> item = ProjectGoalState::reviewItem(g, fixedNow);
        QVERIFY(item);
        QCOMPARE(item->runId, QStringLiteral("run 7"));
        // The review was given no version, and the item reports that as 0.
        QCOMPARE(item->version, 0);
        QCOMPARE(item->objective, QStringLiteral("this goal"));
        QCOMPARE(item->definitionOfDone, QStringLiteral("Forty orders paid"));
        QCOMPARE(item->onExpiry, OptText(QStringLiteral("accept")));
        // The window has passed: nothing to review.
        QVERIFY(!ProjectGoalState::reviewItem(g, fixedNow.addSecs(3600)));
        // One hour on is exactly the deadline, and that instant already counts as closed.
        // needsOwner has to agree with reviewItem on this boundary, or a goal would ask for
        // attention with nothing to review.
        QVERIFY(!ProjectGoalState::needsOwner(g, fixedNow.addSecs(3600)));
        QVERIFY(ProjectGoalState::needsOwner(g, fixedNow));
    }
};

// Supplies a main with no GUI application. The moc include after it is needed because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestProjectGoalState)
#include "tst_ProjectGoalState.moc"
