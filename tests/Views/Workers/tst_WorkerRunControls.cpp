// The worker's header pill: its two forms, one run per press, and failures copied into
// the chat's error banner.

#include "App/Shell/WorkersWiring.h"
#include "ChatViewModelTestSupport.h"

#include "ViewModels/Workers/WorkerRunViewModel.h"
#include "Views/Widgets/HeaderPillButton.h"
#include "Views/Workers/WorkerRunControls.h"

#include <QTest>

using namespace ChatTest;

class tst_WorkerRunControls : public QObject {
    Q_OBJECT
    ChatBench bench;
    std::unique_ptr<NotificationHub> hub;
    std::unique_ptr<WorkerRunViewModel> worker;

    std::vector<RecordedRequest> starts() const
    {
        return bench.f->server.requests("POST", "/api/v2/custom-agents/w1/run");
    }

private Q_SLOTS:
    void init()
    {
        bench.setUp();
        bench.chat->seed({message(1, QStringLiteral("assistant"))});
        bench.model = makeModel(*bench.f, *bench.cache, bench.time);
        runTask(bench.model->start());
        hub = std::make_unique<NotificationHub>();
        worker = std::make_unique<WorkerRunViewModel>(QStringLiteral("w1"), workerRunServices(*bench.f->client, hub.get()));
        bench.f->server.script("GET", "/api/v2/workflow-runs",
                               {200, R"({"runs": [{"id": "r1", "custom_agent_id": "w1", "status": "running"}]})"});
    }
    void cleanup()
    {
        worker.reset();
        hub.reset();
        bench.tearDown();
    }

    // "Run" starts one run however often it is pressed while the start is in flight,
    // then shows "Running" with its tooltip.
    void pressingRunTwiceStartsOneRun()
    {
        bench.f->server.script("POST", "/api/v2/custom-agents/w1/run", {202, "{}"});
        WorkerRunControls controls(*worker, *bench.model, false);
        HeaderPillButton* pill = controls.pill();
        QCOMPARE(pill->text(), QStringLiteral("Run"));
        QCOMPARE(pill->symbol(), QStringLiteral("play.fill"));
        QVERIFY(pill->isProminent());
        pill->click();
        QVERIFY(!pill->isEnabled());
        QVERIFY(pill->isBusy());
        pill->click();
        QTRY_VERIFY(!worker->isBusy());
        QCOMPARE(int(starts().size()), 1);
        QCOMPARE(pill->text(), QStringLiteral("Running"));
        QCOMPARE(pill->symbol(), QStringLiteral("stop.fill"));
        QCOMPARE(pill->toolTip(), QStringLiteral("Click to stop the run"));
        QVERIFY(!pill->isProminent());
        QVERIFY(pill->isEnabled());
        worker->stopPolling();
    }

    // A refused stop keeps "Running" and shows the failure in the chat's banner.
    void aFailedStopShowsInTheBanner()
    {
        runTask(worker->refresh());
        QVERIFY(worker->isRunning());
        bench.f->server.script("POST", "/api/v2/workflow-runs/r1/cancel", {409, R"({"error": "The run is finishing."})"});
        WorkerRunControls controls(*worker, *bench.model, true);
        QVERIFY(controls.pill()->isCompact());
        controls.pill()->click();
        QTRY_VERIFY(!worker->isBusy());
        QTRY_COMPARE(bench.model->error(), std::optional<QString>(QStringLiteral("The run is finishing.")));
        QCOMPARE(controls.pill()->text(), QStringLiteral("Running"));
    }

    // Only a present error is copied: a successful start leaves the banner as it was.
    void aSuccessfulStartLeavesTheBanner()
    {
        bench.f->server.script("POST", "/api/v2/custom-agents/w1/run", {202, "{}"});
        bench.model->setError(QStringLiteral("An earlier failure"));
        WorkerRunControls controls(*worker, *bench.model, false);
        controls.pill()->click();
        QTRY_VERIFY(!worker->isBusy());
        QCoreApplication::processEvents();
        QCOMPARE(bench.model->error(), std::optional<QString>(QStringLiteral("An earlier failure")));
        worker->stopPolling();
    }
};

QTEST_MAIN(tst_WorkerRunControls)
#include "tst_WorkerRunControls.moc"
