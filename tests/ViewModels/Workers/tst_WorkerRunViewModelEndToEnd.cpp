/*
 * Starts and cancels a worker's run through the view model, then asks the service over HTTP which
 * status it lists for that run. Every test function and data row begins in init with a newly
 * built, signed-in fixture loaded from the same seed file. Polling is stopped right after a start,
 * so that later state comes from the calls the test makes. The cancel endpoint is also called
 * directly, to pin its replies apart from the model.
 */
#include "App/Shell/WorkersWiring.h"
#include "Core/Foundation/APIError.h"
#include "Net/Http/APIClient.h"
#include "Services/Foundation/NotificationHub.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/Workers/WorkerRunViewModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString worker = QStringLiteral("6e4c2d9b-8a17-4f5e-b0c3-d7a9e1f36b52");

QString cancelPath(const QString& runId)
{
    return QStringLiteral("api/v2/workflow-runs/") + runId + QStringLiteral("/cancel");
}

// The status the service lists for a run of the worker.
QString listedStatus(APIClient& client, const QString& runId)
{
    // A body that isn't JSON, or has no runs array, falls through Qt's empty defaults to a loop
    // over nothing, so it gives the same empty string as a run that isn't listed. Neither can
    // equal a status the tests compare with.
    const QByteArray body = runTask(client.getRaw(QStringLiteral("api/v2/workflow-runs"), {{QStringLiteral("agent_id"), worker}}));
    for (const QJsonValue& run : QJsonDocument::fromJson(body).object().value(u"runs").toArray())
        if (run.toObject().value(u"id").toString() == runId)
            return run.toObject().value(u"status").toString();
    return {};
}

} // namespace

// Starting and stopping a worker's run on the seeded stand-in service, as the chat
// header's pill does.
class TestWorkerRunViewModelEndToEnd : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    NotificationHub hub;

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
    }
    void cleanup() { f.reset(); }

    void stopCancelsTheRunningRun()
    {
        WorkerRunViewModel model(worker, workerRunServices(*f->client, &hub));
        runTask(model.run());
        model.stopPolling();
        QVERIFY(model.isRunning());
        // Kept before the stop, since activeRunId() is empty afterwards while the listing and the
        // second start still need the first id.
        const std::optional<QString> runId = model.activeRunId();
        QVERIFY(runId);

        runTask(model.stop());
        QCOMPARE(model.error(), std::nullopt);
        QVERIFY(!model.isBusy());
        QVERIFY(!model.isRunning()); // the service lists the run as cancelled, and the start grace is dropped
        QCOMPARE(model.activeRunId(), std::nullopt);
        QCOMPARE(listedStatus(*f->client, *runId), QStringLiteral("cancelled"));

        // A new run can start afterwards.
        runTask(model.run());
        model.stopPolling();
        QVERIFY(model.isRunning());
        QVERIFY(model.activeRunId() && *model.activeRunId() != *runId);
    }

    // Cancelling twice is harmless; an unknown run is not found; without a session the
    // service refuses.
    void cancelReplies_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("status");
        QTest::newRow("the running run") << "running" << 200;
        QTest::newRow("a cancelled run") << "cancelled" << 200;
        QTest::newRow("an unknown run") << "unknown" << 404;
        QTest::newRow("without a session") << "anonymous" << 401;
    }
    void cancelReplies()
    {
        QFETCH(QString, which);
        QFETCH(int, status);
        WorkerRunViewModel model(worker, workerRunServices(*f->client, &hub));
        runTask(model.run());
        model.stopPolling();
        const QString runId = model.activeRunId().value_or(QString());
        // An empty id would build the path api/v2/workflow-runs//cancel, so a start that failed
        // ends the row here.
        QVERIFY(!runId.isEmpty());
        if (which == QLatin1String("cancelled"))
            runTask(f->client->postJSONRaw(cancelPath(runId), JSONObject()));

        QTemporaryDir cookies;
        // The cookie file named here doesn't exist in the new temporary directory, so this client
        // has no session to load although it talks to the same service.
        APIClient anonymous(f->baseURL(), cookies.filePath(QStringLiteral("none")));
        APIClient& client = which == QLatin1String("anonymous") ? anonymous : *f->client;
        const QString target = which == QLatin1String("unknown") ? QStringLiteral("0b7e9c52-3d1a-4f68-9e20-5c4a8d7f1b36")
                                                                 : runId;
        const std::optional<APIError> error = apiErrorOf(client.postJSONRaw(cancelPath(target), JSONObject()));
        // No error counts as 200. Unauthorized is mapped to 401 by its kind, without reading
        // status(); other errors report their own status, such as 404 for the unknown run.
        const int got = !error                                          ? 200
                        : error->kind() == APIError::Kind::Unauthorized ? 401
                                                                        : error->status();
        QCOMPARE(got, status);
        const bool cancelled = status == 200;
        // The signed-in client reads the started run here, even where another client or id was
        // used for the cancel. The 404 and 401 rows thus show that a refused cancel left that run
        // running.
        QCOMPARE(listedStatus(*f->client, runId), cancelled ? QStringLiteral("cancelled") : QStringLiteral("running"));
    }
};

QTEST_GUILESS_MAIN(TestWorkerRunViewModelEndToEnd)
#include "tst_WorkerRunViewModelEndToEnd.moc"
