// The workers' requests beside the builder's: a worker's runs (its id and the limit asked,
// only its own runs kept, the list read whole), the run controls' reading of the active run
// and cancel of one, offering a worker on the marketplace, and a
// generation job's abort.

#include "Core/Foundation/APIError.h"
#include "RequestTable.h"
#include "Services/Marketplace/WorkflowMarketplaceService.h"
#include "Services/Workers/WorkerGenerationService.h"
#include "Services/Workers/WorkerRunService.h"
#include "Services/Workers/WorkflowRunsService.h"
#include "TestSupport.h"

#include <QTest>

class TestWorkerServices : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

    RequestTable::Operations operations()
    {
        return {
            {QStringLiteral("runs"),
             [this] { return failureOf(WorkflowRunsService(*f->client).list(QStringLiteral("w/1"), 200)); }},
            {QStringLiteral("active"),
             [this] { return failureOf(WorkerRunService(*f->client).activeRun(QStringLiteral("w/1"))); }},
            {QStringLiteral("cancel"), [this] { return failureOf(WorkerRunService(*f->client).cancel(QStringLiteral("r 1"))); }},
            {QStringLiteral("offer"),
             [this] { return failureOf(WorkflowMarketplaceService(*f->client).setAvailable(true, QStringLiteral("w/1"))); }},
            {QStringLiteral("withdraw"),
             [this] { return failureOf(WorkflowMarketplaceService(*f->client).setAvailable(false, QStringLiteral("w/1"))); }},
            {QStringLiteral("abort"), [this] { return failureOf(WorkerGenerationService(*f->client).abort(QStringLiteral("j 1"))); }},
        };
    }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    void requests_data()
    {
        RequestTable::addColumns();
        QTest::newRow("runs: the worker and the limit") << "runs" << "GET" << "/api/v2/workflow-runs?agent_id=w%2F1&limit=200"
                                                        << QByteArray();
        QTest::newRow("active run: the worker and fifty runs")
            << "active" << "GET" << "/api/v2/workflow-runs?agent_id=w%2F1&limit=50" << QByteArray();
        QTest::newRow("cancel: the run's id as one segment")
            << "cancel" << "POST" << "/api/v2/workflow-runs/r%201/cancel" << QByteArray("{}");
        QTest::newRow("offer") << "offer" << "PATCH" << "/api/v2/custom-agents/w%2F1/workflow-marketplace"
                               << QByteArray(R"({"available":true})");
        QTest::newRow("withdraw") << "withdraw" << "PATCH" << "/api/v2/custom-agents/w%2F1/workflow-marketplace"
                                  << QByteArray(R"({"available":false})");
        QTest::newRow("abort") << "abort" << "POST" << "/api/v2/custom-agents/jobs/j%201/abort" << QByteArray("{}");
    }
    void requests()
    {
        f->server.script("GET", "/api/v2/workflow-runs", {200, R"({"runs": []})"});
        f->server.script("PATCH", "/api/v2/custom-agents/w/1/workflow-marketplace", {200, "not json", "text/plain"});
        f->server.script("POST", "/api/v2/custom-agents/jobs/j 1/abort", {500, errorBody("gone")});
        f->server.script("POST", "/api/v2/workflow-runs/r 1/cancel", {200, "{}"});
        RequestTable::check(f->server, operations());
    }

    void onlyTheWorkersOwnRuns()
    {
        f->server.script("GET", "/api/v2/workflow-runs", {200, R"({"runs": [
            {"id": "r1", "custom_agent_id": "w1", "status": "success"},
            {"id": "r2", "custom_agent_id": "w2"},
            {"id": "r3"},
            {"id": "r4", "custom_agent_id": "w1", "error_message": "Timed out"}]})"});
        const QList<WorkflowRun> runs = runTask(WorkflowRunsService(*f->client).list(QStringLiteral("w1"), 200));
        QCOMPARE(runs.size(), 2);
        QCOMPARE(runs.at(0).id, QStringLiteral("r1"));
        QCOMPARE(runs.at(1).errorMessage, std::optional<QString>(QStringLiteral("Timed out")));
    }

    void aListReadWhole_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("no runs") << QByteArray("{}");
        QTest::newRow("a run without an id") << QByteArray(R"({"runs": [{"id": "r1"}, {"status": "done"}]})");
        QTest::newRow("a numeric status") << QByteArray(R"({"runs": [{"id": "r1", "status": 2}]})");
    }
    void aListReadWhole()
    {
        QFETCH(QByteArray, reply);
        f->server.script("GET", "/api/v2/workflow-runs", {200, reply.toStdString()});
        const std::optional<APIError> error = apiErrorOf(WorkflowRunsService(*f->client).list(QStringLiteral("w1"), 200));
        QVERIFY(error);
        QCOMPARE(error->kind(), APIError::Kind::Decoding);
    }
};

QTEST_GUILESS_MAIN(TestWorkerServices)
#include "tst_WorkerServices.moc"
