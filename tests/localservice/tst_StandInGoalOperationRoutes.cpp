// The stand-in's plan outline, cycles and plan of work, driven through the services the
// goal cards use: what it seeds reads as the records read, its changes show on the next
// read, and its refusals carry their codes.
#include "Models/Goals/GoalPlanOutlineChanges.h"
#include "Services/Goals/GoalPlanOutlineService.h"
#include "Services/Goals/GoalRunsService.h"
#include "Services/Goals/GoalWorkPlanService.h"
#include "Services/Projects/ProjectService.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QTest>

namespace {

const QString webshop = QStringLiteral("ceramics-webshop");
const QString orders = QStringLiteral("goal_7f3a21"); // active, with a plan outline
const QString winBack = QStringLiteral("goal_3c6b58"); // waits for the owner
const QString books = QStringLiteral("goal_1a9f73");   // reached

} // namespace

class TestStandInGoalOperationRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;

    QList<GoalPlanStage> outlineOf(const QString& id)
    {
        for (const ProjectGoal& g : runTask(ProjectService(*f->client).goals(webshop)).goals)
            if (g.id == id)
                return g.planOutline.value_or(QList<GoalPlanStage>());
        qFatal("no goal %s", qPrintable(id));
    }
    int status(std::optional<APIError> error) { return error ? error->status() : 0; }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
    }
    void cleanup() { f.reset(); }

    void needsASession()
    {
        const auto runs = apiErrorOf(GoalRunsService(*f->client).runs(webshop, {orders}, 6));
        QVERIFY2(runs && runs->kind() == APIError::Kind::Unauthorized, qPrintable(describe(runs)));
        const auto plan = apiErrorOf(GoalWorkPlanService(*f->client).state(webshop, orders));
        QVERIFY2(plan && plan->kind() == APIError::Kind::Unauthorized, qPrintable(describe(plan)));
    }

    // Rewording and dropping a pending stage and adding one show on the next goals read; a
    // stage under way and a finished goal are refused.
    void planOutline()
    {
        f->signIn();
        const GoalPlanOutlineService service(*f->client);
        const QList<GoalPlanStage> before = outlineOf(orders);
        QString pending;
        QString running;
        for (const GoalPlanStage& stage : before)
            (GoalPlanOutlineChanges::isEditable(stage) ? pending : running) = stage.key;
        QVERIFY(!pending.isEmpty() && !running.isEmpty());

        const GoalPlanOutlineChanges changes = GoalPlanOutlineChanges::build(
            before, {{pending, QStringLiteral("Open a Pinterest shop")}}, {pending}, QStringLiteral("Ask galleries"));
        runTask(service.edit(webshop, orders, changes));
        const QList<GoalPlanStage> after = outlineOf(orders);
        QCOMPARE(after.size(), before.size() + 1);
        for (const GoalPlanStage& stage : after)
            if (stage.key == pending) {
                QCOMPARE(stage.title, QStringLiteral("Open a Pinterest shop"));
                QCOMPARE(stage.state, QStringLiteral("dropped"));
                QCOMPARE(stage.droppedReason, std::optional<QString>(QStringLiteral("owner_removed")));
            }
        QCOMPARE(after.last().title, QStringLiteral("Ask galleries"));
        QCOMPARE(after.last().state, QStringLiteral("pending"));

        GoalPlanOutlineChanges onRunning;
        onRunning.edits = {JSONObject{{QStringLiteral("key"), running}, {QStringLiteral("title"), QStringLiteral("x")}}};
        QCOMPARE(status(apiErrorOf(service.edit(webshop, orders, onRunning))), 409);
        QCOMPARE(status(apiErrorOf(service.edit(webshop, orders, GoalPlanOutlineChanges()))), 400);
        GoalPlanOutlineChanges add;
        add.adds = {JSONObject{{QStringLiteral("title"), QStringLiteral("More")}}};
        QCOMPARE(status(apiErrorOf(service.edit(webshop, books, add))), 409);
    }

    // The cycles of two goals at most `limit` each, a goal without cycles left out; a limit
    // outside 1 to 50 is refused.
    void runs()
    {
        f->signIn();
        const GoalRunsService service(*f->client);
        const GoalRunsResponse reply = runTask(service.runs(webshop, {orders, winBack, books}, 3));
        QVERIFY(reply.readable);
        QCOMPARE(reply.runs.value(orders).size(), 3);
        QVERIFY(!reply.runs.contains(winBack));
        QCOMPARE(reply.runs.value(books).size(), 2);
        QCOMPARE(reply.runs.value(orders).first().goalId, orders);
        QCOMPARE(status(apiErrorOf(service.runs(webshop, {orders}, 0))), 400);
    }

    // The first running goal proposes a plan; accepting it ends the proposal, and a second
    // answer is refused. The goal that waits on the owner cools after a plan sent back.
    void workPlan()
    {
        f->signIn();
        const GoalWorkPlanService service(*f->client);
        const GoalWorkPlanState proposed = runTask(service.state(webshop, orders));
        QVERIFY(proposed.plan && proposed.plan->isOpenProposal());
        QCOMPARE(proposed.plan->payingItems(), 2);
        QCOMPARE(status(apiErrorOf(service.accept(webshop, orders, {QString()}))), 400); // one item per step
        QStringList edits(proposed.plan->items.size());
        edits[0] = QStringLiteral("Publish ten posts");
        runTask(service.accept(webshop, orders, edits));
        const GoalWorkPlanState accepted = runTask(service.state(webshop, orders));
        QCOMPARE(accepted.plan->status, QStringLiteral("accepted"));
        QCOMPARE(accepted.plan->items.first().objective, QStringLiteral("Publish ten posts"));
        QCOMPARE(status(apiErrorOf(service.letThemDecide(webshop, orders))), 409);
        QVERIFY(runTask(service.state(webshop, winBack)).cooling);
    }
};

QTEST_MAIN(TestStandInGoalOperationRoutes)
#include "tst_StandInGoalOperationRoutes.moc"
