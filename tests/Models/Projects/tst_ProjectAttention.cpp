/*
 * Checks which goals and tasks a project reports as needing its owner. The table-driven cases come
 * in pairs: QtTest runs the function ending in _data to build rows, then calls its partner once
 * per row, which reads the columns by name with QFETCH. The helpers build minimal goals, reviews
 * and tasks, which go into ProjectAttention::of together with the fixed moment now, so no result
 * depends on the clock. The last pair checks the sentence about unassigned tasks from a bare
 * count.
 */
#include "Models/Projects/ProjectAttention.h"

#include <QTest>
#include <QTimeZone>

namespace {

// The moment every deadline of these cases is judged at.
const QDateTime now(QDate(2025, 3, 14), QTime(12, 0), QTimeZone::utc());

// The objective doubles as the id, so goals built with the default objective share one. Passing
// std::nullopt as the review leaves the goal without a pending one, which is a different case from
// a review whose fields are empty.
ProjectGoal goal(const QString& status, std::optional<GoalPendingReviewRef> review, const QString& objective = QStringLiteral("Ship the catalogue"))
{
    ProjectGoal g;
    g.id = objective;
    g.objective = objective;
    g.status = status;
    g.pendingReview = std::move(review);
    return g;
}

// Acceptance and deadline are optional so that a row can tell a missing value from an empty
// string.
GoalPendingReviewRef review(const QString& runId, std::optional<QString> acceptance, std::optional<QString> deadline)
{
    GoalPendingReviewRef r;
    r.runId = runId;
    r.acceptanceStatus = std::move(acceptance);
    r.reviewDeadline = std::move(deadline);
    return r;
}

// The id is status and assignee kind run together, so two tasks with the same pair get the same
// id: both backlog tasks without an assignee become "backlognone".
ProjectTask task(const QString& status, const QString& assigneeKind)
{
    ProjectTask t;
    t.id = status + assigneeKind;
    t.text = QStringLiteral("Photograph the glazes");
    t.status = status;
    t.assigneeKind = assigneeKind;
    t.assigneeLabel = QStringLiteral("Unassigned");
    return t;
}

} // namespace

// Lets a goal be stored in a QVariant, which is how addColumn and QFETCH pass a table cell. The
// macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(ProjectGoal)

class TestProjectAttention : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Which goals wait for the owner's review at the moment given.
    void goalsToReview_data()
    {
        QTest::addColumn<ProjectGoal>("goal");
        QTest::addColumn<bool>("listed");
        // Run id and acceptance are fixed at values that qualify, so in the rows using this the
        // deadline or the goal's status alone decides.
        const auto pending = [](std::optional<QString> deadline) { return review(QStringLiteral("run_1"), QStringLiteral("pending"), deadline); };
        QTest::newRow("awaiting review, no deadline") << goal(QStringLiteral("awaiting_review"), pending(std::nullopt)) << true;
        QTest::newRow("the status in capitals") << goal(QStringLiteral("AWAITING_Review"), pending(std::nullopt)) << true;
        QTest::newRow("no pending review") << goal(QStringLiteral("awaiting_review"), std::nullopt) << false;
        // A review without a run id counts as no review, even though its acceptance is pending.
        QTest::newRow("an empty run id")
            << goal(QStringLiteral("awaiting_review"), review(QString(), QStringLiteral("pending"), std::nullopt)) << false;
        QTest::newRow("acceptance missing counts as pending")
            << goal(QStringLiteral("awaiting_review"), review(QStringLiteral("run_1"), std::nullopt, std::nullopt)) << true;
        QTest::newRow("acceptance pending in capitals")
            << goal(QStringLiteral("awaiting_review"), review(QStringLiteral("run_1"), QStringLiteral("PENDING"), std::nullopt)) << true;
        QTest::newRow("acceptance accepted")
            << goal(QStringLiteral("awaiting_review"), review(QStringLiteral("run_1"), QStringLiteral("Accepted"), std::nullopt)) << false;
        QTest::newRow("a deadline one minute ago") << goal(QStringLiteral("awaiting_review"), pending(QStringLiteral("2025-03-14T11:59:00Z"))) << false;
        // The boundary case: a deadline equal to now has already passed, so a goal is listed just
        // when its deadline is strictly later.
        QTest::newRow("a deadline right now") << goal(QStringLiteral("awaiting_review"), pending(QStringLiteral("2025-03-14T12:00:00Z"))) << false;
        QTest::newRow("a deadline ahead") << goal(QStringLiteral("awaiting_review"), pending(QStringLiteral("2025-03-14T12:01:00Z"))) << true;
        QTest::newRow("a past deadline with fractional seconds")
            << goal(QStringLiteral("awaiting_review"), pending(QStringLiteral("2025-03-14T11:59:59.250Z"))) << false;
        // This deadline is 250 ms after now. Cut to whole seconds it would equal now and the goal
        // would drop out, so the milliseconds have to survive the parsing.
        QTest::newRow("a future deadline with fractional seconds")
            << goal(QStringLiteral("awaiting_review"), pending(QStringLiteral("2025-03-14T12:00:00.250Z"))) << true;
        // An empty deadline, like the unreadable one below, works as no deadline: the goal stays
        // listed instead of being hidden.
        QTest::newRow("an empty deadline") << goal(QStringLiteral("awaiting_review"), pending(QString())) << true;
        QTest::newRow("an unreadable deadline") << goal(QStringLiteral("awaiting_review"), pending(QStringLiteral("tomorrow"))) << true;
        QTest::newRow("another status") << goal(QStringLiteral("active"), pending(std::nullopt)) << false;
    }
    void goalsToReview()
    {
        QFETCH(ProjectGoal, goal);
        QFETCH(bool, listed);
        // With no tasks passed in, isEmpty() depends on this one goal, which is why it must be the
        // exact opposite of listed.
        const ProjectAttention attention = ProjectAttention::of({goal}, {}, now);
        QCOMPARE(attention.goalsToReview.size(), listed ? 1 : 0);
        QCOMPARE(attention.isEmpty(), !listed);
    }

    // Only "backlog" with nobody assigned counts, both compared exactly.
    void unassignedBacklog()
    {
        // The first and last entries qualify, which gives 2. They share an id, so the count is per
        // entry and not per distinct id. The four between them each break one condition: another
        // status, a capital in the status, a capital in the assignee kind, and an assigned agent.
        const QList<ProjectTask> tasks{task(QStringLiteral("backlog"), QStringLiteral("none")),
                                       task(QStringLiteral("pending"), QStringLiteral("none")),
                                       task(QStringLiteral("Backlog"), QStringLiteral("none")),
                                       task(QStringLiteral("backlog"), QStringLiteral("None")),
                                       task(QStringLiteral("backlog"), QStringLiteral("agent")),
                                       task(QStringLiteral("backlog"), QStringLiteral("none"))};
        const ProjectAttention attention = ProjectAttention::of({}, tasks, now);
        QCOMPARE(attention.unassignedBacklog, 2);
        QVERIFY(attention.goalsToReview.isEmpty());
        QVERIFY(!attention.isEmpty());
        // A lone pending task without an assignee asks nothing of the owner, so the result as a
        // whole is empty.
        QVERIFY(ProjectAttention::of({}, {task(QStringLiteral("pending"), QStringLiteral("none"))}, now).isEmpty());
    }

    // Every waiting goal is listed, in the goals' order, with no cap.
    void goalsKeepTheirOrder()
    {
        const GoalPendingReviewRef waiting = review(QStringLiteral("run_1"), std::nullopt, std::nullopt);
        QList<ProjectGoal> goals;
        QStringList expected;
        for (int i = 0; i < 12; ++i) {
            // Each round adds a waiting goal and then an active one, so the 12 expected goals sit
            // at every other place among 24. The suffix on the active ones makes a wrongly listed
            // goal visible in the comparison.
            const QString objective = QStringLiteral("Goal %1").arg(i);
            goals.append(goal(QStringLiteral("awaiting_review"), waiting, objective));
            expected.append(objective);
            goals.append(goal(QStringLiteral("active"), std::nullopt, objective + QStringLiteral(" (running)")));
        }
        QStringList listed;
        for (const ProjectGoal& g : ProjectAttention::of(goals, {}, now).goalsToReview)
            listed.append(g.objective);
        QCOMPARE(listed, expected);
    }

    void sentences_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("sentence");
        // A count of one has its own wording, with the number spelled out and "it" and "an owner"
        // in the singular; from two on the digits are used.
        QTest::newRow("one") << qint64(1) << QStringLiteral("One task has no assignee \u2014 nobody will start it until you choose an owner.");
        QTest::newRow("two") << qint64(2) << QStringLiteral("2 tasks have no assignee \u2014 nobody will start them until you choose owners.");
        QTest::newRow("twelve") << qint64(12) << QStringLiteral("12 tasks have no assignee \u2014 nobody will start them until you choose owners.");
    }
    void sentences()
    {
        QFETCH(qint64, count);
        QFETCH(QString, sentence);
        QCOMPARE(ProjectAttention::unassignedSentence(count), sentence);
    }
};

QTEST_GUILESS_MAIN(TestProjectAttention)
#include "tst_ProjectAttention.moc"
