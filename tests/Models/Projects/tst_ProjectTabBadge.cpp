/*
 * Pins down the number shown on a project tab by handing hand-made tasks and goals to
 * ProjectTabBadge::count together with a fixed moment. The data tables hold one case per row with
 * the expected outcome, and the test function of the same name compares it with the result. Goals
 * are built through ProjectGoal::fromJson, so a change in how a pending review is read can fail
 * these tests just as a change in the counting can. Where a goals summary is passed as well, the
 * tests settle which of the two sources decides.
 */
#include "Models/Projects/ProjectTabBadge.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Stands in for the real clock. The deadlines in goals_data lie a day before it, exactly on it and
// a day after it, so moving this value changes which rows count.
const QDateTime now = QDateTime(QDate(2025, 3, 14), QTime(12, 0), QTimeZone::utc());

ProjectTask task(const QString& status, const QString& assigneeKind)
{
    ProjectTask t;
    // Status and kind joined, as in "failedagent", which gives the two tasks on the board in
    // tasks() different ids.
    t.id = status + assigneeKind;
    t.text = QStringLiteral("Photograph the glazes");
    t.status = status;
    t.assigneeKind = assigneeKind;
    // The match is exact, so the kind "None" gets the label of an assigned task.
    t.assigneeLabel = assigneeKind == QLatin1String("none") ? QStringLiteral("Unassigned") : QStringLiteral("Ada");
    return t;
}

// A goal waiting for review: its status, and its pending review as JSON text ("" for none).
ProjectGoal goal(const QString& status, const QString& pendingReview)
{
    QJsonObject o{{"id", "g-" + status}, {"objective", "Sell forty mugs"}, {"status", status}};
    // An empty text leaves the key out altogether, which is a different case from a review object
    // with nothing in it.
    if (!pendingReview.isEmpty())
        o.insert(QStringLiteral("pending_review"), QJsonDocument::fromJson(pendingReview.toUtf8()).object());
    return ProjectGoal::fromJson(o);
}

} // namespace

// What the tab bar counts on the Tasks and Goals tabs, and that the other tabs count nothing.
class TestProjectTabBadge : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tasks_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("assignee");
        QTest::addColumn<bool>("counts");
        // A failed task counts whoever has it. In the other states a task counts when nobody has
        // it, unless it is done or cancelled.
        QTest::newRow("failed, assigned") << "failed" << "agent" << true;
        QTest::newRow("failed, nobody") << "failed" << "none" << true;
        QTest::newRow("backlog, nobody") << "backlog" << "none" << true;
        QTest::newRow("pending, nobody") << "pending" << "none" << true;
        QTest::newRow("running, nobody") << "running" << "none" << true;
        // A status outside the usual set still counts while nobody has the task, so new states
        // need no change here to be noticed.
        QTest::newRow("a state of its own, nobody") << "waiting_on_supplier" << "none" << true;
        QTest::newRow("done, nobody") << "done" << "none" << false;
        QTest::newRow("cancelled, nobody") << "cancelled" << "none" << false;
        QTest::newRow("running, assigned") << "running" << "agent" << false;
        QTest::newRow("backlog, a team") << "backlog" << "team" << false;
        // Status and kind are compared with their case: "Failed" is not a failure and "None" is
        // not an absent assignee, so neither this row nor the next counts.
        QTest::newRow("Failed with a capital, assigned") << "Failed" << "agent" << false;
        QTest::newRow("assignee None with a capital") << "backlog" << "None" << false;
    }
    void tasks()
    {
        QFETCH(QString, status);
        QFETCH(QString, assignee);
        QFETCH(bool, counts);
        // Beside a task that never counts, so the count is of this one alone.
        const QList<ProjectTask> board{task(status, assignee), task(QStringLiteral("done"), QStringLiteral("agent"))};
        QCOMPARE(ProjectTabBadge::count(ProjectTab::Tasks, board, {}, std::nullopt, now), counts ? 1 : 0);
    }

    void goals_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("review");
        QTest::addColumn<bool>("counts");
        // The goal's status is matched whatever its case, and a missing acceptance status is taken
        // as still pending.
        QTest::newRow("awaiting review, in capitals, no acceptance status, due tomorrow")
            << "AWAITING_REVIEW" << R"({"run_id": "r1", "review_deadline": "2025-03-15T12:00:00Z"})" << true;
        QTest::newRow("due yesterday") << "awaiting_review"
                                       << R"({"run_id": "r1", "review_deadline": "2025-03-13T12:00:00Z"})" << false;
        // The deadline must lie after now. At 12:00:00 against 12:00:00 the time is already up.
        QTest::newRow("due this very moment") << "awaiting_review"
                                              << R"({"run_id": "r1", "review_deadline": "2025-03-14T12:00:00Z"})" << false;
        // A deadline that cannot be read, or is empty, does not expire the review; the goal goes
        // on counting.
        QTest::newRow("a deadline that is not a date") << "awaiting_review"
                                                       << R"({"run_id": "r1", "review_deadline": "Friday"})" << true;
        QTest::newRow("an empty deadline") << "awaiting_review" << R"({"run_id": "r1", "review_deadline": ""})" << true;
        QTest::newRow("pending in capitals") << "awaiting_review" << R"({"run_id": "r1", "acceptance_status": "PENDING"})"
                                             << true;
        QTest::newRow("already accepted") << "awaiting_review"
                                          << R"({"run_id": "r1", "acceptance_status": "accepted"})" << false;
        // The review must name a run: an empty run_id leaves the goal out even though its status
        // fits.
        QTest::newRow("a review without a run") << "awaiting_review" << R"({"run_id": ""})" << false;
        QTest::newRow("no pending review") << "awaiting_review" << "" << false;
        QTest::newRow("running") << "active" << R"({"run_id": "r1"})" << false;
    }
    void goals()
    {
        QFETCH(QString, status);
        QFETCH(QString, review);
        QFETCH(bool, counts);
        const QList<ProjectGoal> goals{goal(status, review)};
        // With no summary at all the count comes from the goals list.
        QCOMPARE(ProjectTabBadge::count(ProjectTab::Goals, {}, goals, std::nullopt, now), counts ? 1 : 0);
        // A summary without the counter leaves the count to the goals.
        QCOMPARE(ProjectTabBadge::count(ProjectTab::Goals, {}, goals, ProjectGoalsSummary{.total = 1}, now),
                 counts ? 1 : 0);
    }

    // The service's own count wins, zero included.
    void theSummarysCountWins_data()
    {
        QTest::addColumn<qint64>("attention");
        QTest::addColumn<qint64>("badge");
        QTest::newRow("zero, while a goal waits locally") << qint64(0) << qint64(0);
        QTest::newRow("more than the goals held") << qint64(140) << qint64(140);
        // A negative counter is raised to 0, while 140 in the row above passes without a cap.
        QTest::newRow("below zero") << qint64(-2) << qint64(0);
    }
    void theSummarysCountWins()
    {
        QFETCH(qint64, attention);
        QFETCH(qint64, badge);
        // This goal has a run and no deadline, so by itself it would give 1. The row expecting 0
        // therefore proves that the summary is preferred even when its counter is zero.
        const QList<ProjectGoal> waiting{goal(QStringLiteral("awaiting_review"), QStringLiteral(R"({"run_id": "r1"})"))};
        ProjectGoalsSummary summary;
        summary.attentionRequired = attention;
        QCOMPARE(ProjectTabBadge::count(ProjectTab::Goals, {}, waiting, summary, now), badge);
    }

    void otherTabsCountNothing()
    {
        // The task and the goal would each count on their own tab, so a zero below is due to the
        // tab and not to empty input.
        const QList<ProjectTask> board{task(QStringLiteral("failed"), QStringLiteral("none"))};
        const QList<ProjectGoal> waiting{goal(QStringLiteral("awaiting_review"), QStringLiteral(R"({"run_id": "r1"})"))};
        for (ProjectTab tab : ProjectTabs::all())
            if (tab != ProjectTab::Tasks && tab != ProjectTab::Goals)
                QCOMPARE(ProjectTabBadge::count(tab, board, waiting, std::nullopt, now), 0);
    }
};

// No application object is created, so the code reached from these tests must do without one.
QTEST_APPLESS_MAIN(TestProjectTabBadge)
#include "tst_ProjectTabBadge.moc"
