// The board's counts kept with it: whatever a board read again changed, the counts that
// followed the change equal the board counted whole.
#include "Models/Projects/ProjectAttention.h"
#include "Models/Projects/ProjectDashboardSummary.h"
#include "Models/Projects/ProjectTabBadge.h"
#include "ViewModels/Projects/ProjectTaskCounts.h"

#include <QTest>

namespace {

// The kind defaults to "none", so a call without it makes a card nobody has taken. The id also
// goes into the text, so cards with different ids differ in both.
ProjectTask task(const QString& id, const QString& status, const QString& assigneeKind = QStringLiteral("none"))
{
    ProjectTask t;
    t.id = id;
    t.text = QStringLiteral("Photograph the ") + id + QStringLiteral(" glaze");
    t.status = status;
    t.assigneeKind = assigneeKind;
    // The label is set only here, from the kind passed in. A row that later edits assigneeKind
    // alone leaves the label as it was made.
    t.assigneeLabel = assigneeKind == QLatin1String("none") ? QString() : QStringLiteral("Milo");
    return t;
}

// A board with a card of each state that any count tells apart.
QList<ProjectTask> board()
{
    // Order matters: the rows below pick cards by position, 0 for "a" to 5 for "f", so a card put
    // in between would shift which ones they change.
    return {task(QStringLiteral("a"), QStringLiteral("backlog")),
            task(QStringLiteral("b"), QStringLiteral("backlog"), QStringLiteral("agent")),
            task(QStringLiteral("c"), QStringLiteral("running"), QStringLiteral("agent")),
            task(QStringLiteral("d"), QStringLiteral("failed"), QStringLiteral("agent")),
            task(QStringLiteral("e"), QStringLiteral("done")),
            task(QStringLiteral("f"), QStringLiteral("pending"))};
}

} // namespace

// The first test ties a whole count to the Models functions and to fixed numbers; the second can
// then use a whole count as its yardstick for a followed one.
class TestProjectTaskCounts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The counts each are their Models function's over the board.
    void theCountsAreTheBoardsCounts()
    {
        const ProjectTaskCounts counts = ProjectTaskCounts::of(board());
        QCOMPARE(counts.open, ProjectDashboardSummary::openTasksOf(board()));
        // The literal catches a mistake that both sides of the comparison above would share.
        QCOMPARE(counts.open, 5);
        QCOMPARE(counts.waiting, ProjectTabBadge::tasksWaiting(board()));
        QCOMPARE(counts.waiting, 3);
        QCOMPARE(counts.unassignedBacklog, ProjectAttention::unassignedBacklogCount(board()));
        // Only "a" is in the backlog with nobody on it; "b" is there too, but has an agent.
        QCOMPARE(counts.unassignedBacklog, 1);
    }

    void aChangeFollowsIntoTheCounts_data()
    {
        QTest::addColumn<QList<ProjectTask>>("fresh");
        QTest::addColumn<bool>("whole"); // the change is taken whole
        // Each row stores its own copy of the list, so starting again from board() keeps one row's
        // edits out of the next.
        QList<ProjectTask> fresh = board();
        QTest::newRow("nothing changed") << fresh << false;
        fresh[0].status = QStringLiteral("running");
        QTest::newRow("one card's status") << fresh << false;
        fresh = board();
        fresh[5].assigneeKind = QStringLiteral("team");
        QTest::newRow("one card taken by a team") << fresh << false;
        fresh = board();
        // Unassigned backlog goes from 1 to 3, as "b" loses its agent and "e" comes back with
        // nobody. Open stays at 5, since "d" is done while "e" reopens.
        fresh[1].assigneeKind = QStringLiteral("none");
        fresh[3].status = QStringLiteral("done");
        fresh[4].status = QStringLiteral("backlog");
        QTest::newRow("three cards, each count moved") << fresh << false;
        fresh = board();
        fresh[2].text = QStringLiteral("Photograph the kiln");
        QTest::newRow("a text alone") << fresh << false;
        fresh = board();
        fresh.append(task(QStringLiteral("g"), QStringLiteral("failed")));
        QTest::newRow("a card added") << fresh << true;
        fresh = board();
        fresh.removeAt(3);
        QTest::newRow("a card removed") << fresh << true;
        fresh = board();
        // The same six cards in the order b, c, d, e, a, f: order alone makes the change whole.
        fresh.move(0, 4);
        QTest::newRow("a card moved") << fresh << true;
        QTest::newRow("a board of other cards")
            << QList<ProjectTask>{task(QStringLiteral("x"), QStringLiteral("backlog")),
                                  task(QStringLiteral("y"), QStringLiteral("cancelled")),
                                  task(QStringLiteral("z"), QStringLiteral("failed"), QStringLiteral("agent")),
                                  task(QStringLiteral("w"), QStringLiteral("pending")),
                                  task(QStringLiteral("v"), QStringLiteral("pending")),
                                  task(QStringLiteral("u"), QStringLiteral("backlog"))}
            << true;
        QTest::newRow("the board emptied") << QList<ProjectTask>() << true;
    }
    void aChangeFollowsIntoTheCounts()
    {
        QFETCH(QList<ProjectTask>, fresh);
        QFETCH(bool, whole);
        QList<ProjectTask> held = board();
        ProjectTaskCounts counts = ProjectTaskCounts::of(held);
        // Cards are matched by id. The spelled-out return type hands back a reference; without it
        // the lambda would copy each id.
        const KeyedListChange change =
            KeyedListChange::between(held, fresh, [](const ProjectTask& t) -> const QString& { return t.id; });
        QCOMPARE(change.whole, whole);
        // Must run before apply, while held is still the old board the counts were taken from.
        counts.follow(held, fresh, change);
        change.apply(held, fresh);
        // Compares whole cards, so an edit that moves no count, such as the text alone, must still
        // arrive.
        QCOMPARE(held, fresh);
        const ProjectTaskCounts recounted = ProjectTaskCounts::of(fresh);
        QCOMPARE(counts.open, recounted.open);
        QCOMPARE(counts.waiting, recounted.waiting);
        QCOMPARE(counts.unassignedBacklog, recounted.unassignedBacklog);
    }
};

QTEST_GUILESS_MAIN(TestProjectTaskCounts)
#include "tst_ProjectTaskCounts.moc"
