/*
 * Checks how one worker's run is started, followed and stopped, and what the view model shows
 * meanwhile. run() posts the start, announces it on the hub and reads the run list, while a poll
 * loop keeps reading that list until the run is over. refresh() reads the list once; stop() reads
 * it, cancels the run it finds and reads it again. Whether a run counts as active depends on its
 * status, on its worker and on how recent the last start is by the model's clock. The tests build
 * their own server, hub and model, with the model declared after what it uses so that it is
 * destroyed first.
 */
#include "App/Shell/WorkersWiring.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "TestSupport.h"
#include "ViewModels/Workers/WorkerRunViewModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <atomic>
#include <thread>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

// Starting a worker's run and following it, against a loopback server, on a clock the
// test moves.
class TestWorkerRunViewModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once the test's local server and model are gone, so events they left in the queue are
    // handled before the next test begins.
    void cleanup() { drainEvents(); }
    // Both spellings of "cancelled" count as finished, and "FAILED" shows that case does not
    // matter.
    void finishedStatuses_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("finished");
        for (const char* s : {"success", "error", "cancelled", "canceled", "completed", "done", "succeeded", "failed",
                              "FAILED"})
            QTest::newRow(s) << s << true;
        // An empty status counts as unfinished, just like "queued". It needs a row name of its
        // own, since its text would leave the row's tag blank.
        for (const char* s : {"running", "queued", "", "pending"})
            QTest::newRow(*s ? s : "empty") << s << false;
    }
    void finishedStatuses()
    {
        QFETCH(QString, status);
        QFETCH(bool, finished);
        QCOMPARE(WorkerRunService::isFinishedStatus(status), finished);
    }

    // Each row is one run list and what the model should make of it. An empty activeRun stands for
    // no active run id.
    void refreshReadsTheRunList_data()
    {
        QTest::addColumn<QString>("runs");
        QTest::addColumn<bool>("recentStart");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("activeRun");
        QTest::newRow("an unfinished run of this worker") << R"([{"id": "r1", "custom_agent_id": "w1", "status": "Running"}])"
                                                          << false << true << "r1";
        QTest::newRow("a missing status is not finished") << R"([{"id": "r2", "custom_agent_id": "w1"}])" << false << true
                                                          << "r2";
        // The request already asks for agent_id=w1, yet this row and the next show that the model
        // also checks each run's custom_agent_id and skips a run that has none.
        QTest::newRow("another worker's run") << R"([{"id": "r3", "custom_agent_id": "w2", "status": "running"}])"
                                              << false << false << "";
        QTest::newRow("a run without a worker") << R"([{"id": "r4", "status": "running"}])" << false << false << "";
        QTest::newRow("only finished runs") << R"([{"id": "r5", "custom_agent_id": "w1", "status": "done"}])" << false
                                            << false << "";
        // The list is empty, but a start 10 seconds earlier still counts as running. No run id is
        // known yet, so activeRun stays empty while running is true.
        QTest::newRow("a recent start counts") << "[]" << true << true << "";
    }
    void refreshReadsTheRunList()
    {
        QFETCH(QString, runs);
        QFETCH(bool, recentStart);
        QFETCH(bool, running);
        QFETCH(QString, activeRun);
        LoopbackFixture loop;
        NotificationHub hub;
        WorkerRunViewModel model(QStringLiteral("w1"), workerRunServices(*loop.client, &hub));
        QDateTime now = QDateTime::currentDateTimeUtc();
        // The lambda refers to now, so moving the variable later moves the model's clock without
        // setting it again.
        model.setClock([&now] { return now; });
        if (recentStart) {
            loop.server.script("POST", "/api/v2/custom-agents/w1/run", {202, "{}"});
            loop.server.script("GET", "/api/v2/workflow-runs", {200, R"({"runs": []})"});
            runTask(model.run());
            // Without this the poll loop could read the row's list by itself, and the result would
            // no longer come from the refresh() under test.
            model.stopPolling();
            // Ten seconds is still inside the time in which a start counts as running;
            // aStartIsAnnouncedAndFollowedUntilTheRunEnds moves 40 seconds to get past it.
            now = now.addSecs(10);
        }
        loop.server.script("GET", "/api/v2/workflow-runs", {200, (QStringLiteral(R"({"runs": )") + runs + "}").toStdString()});
        runTask(model.refresh());
        QCOMPARE(model.isRunning(), running);
        QCOMPARE(model.activeRunId().value_or(QString()), activeRun);
        const auto lists = loop.server.requests("GET", "/api/v2/workflow-runs");
        QCOMPARE(QString::fromStdString(lists.back().params.find("agent_id")->second), QStringLiteral("w1"));
        QCOMPARE(QString::fromStdString(lists.back().params.find("limit")->second), QStringLiteral("50"));
    }

    void anUnreadableListChangesNothing()
    {
        LoopbackFixture loop;
        NotificationHub hub;
        WorkerRunViewModel model(QStringLiteral("w1"), workerRunServices(*loop.client, &hub));
        // A known active run comes first, so a bad list wrongly taken as empty would show up as r1
        // disappearing.
        loop.server.script("GET", "/api/v2/workflow-runs",
                           {200, R"({"runs": [{"id": "r1", "custom_agent_id": "w1", "status": "running"}]})"});
        runTask(model.refresh());
        QVERIFY(model.isRunning());
        // All three arrive with status 200, so only the body tells that they are unusable: a run
        // without an id, no runs key, and no JSON at all. One bad run spoils the whole list
        // instead of being skipped.
        for (const char* body : {R"({"runs": [{"status": "running"}]})", R"({"items": []})", "not json"}) {
            loop.server.script("GET", "/api/v2/workflow-runs", {200, body});
            runTask(model.refresh());
            QVERIFY(model.isRunning());
            QCOMPARE(model.activeRunId(), std::optional(QStringLiteral("r1")));
        }
    }

    void aStartIsAnnouncedAndFollowedUntilTheRunEnds()
    {
        LoopbackFixture loop;
        NotificationHub hub;
        QSignalSpy posted(&hub, &NotificationHub::posted);
        WorkerRunViewModel model(QStringLiteral("w1"), workerRunServices(*loop.client, &hub));
        QDateTime now = QDateTime::currentDateTimeUtc();
        model.setClock([&now] { return now; });
        model.setPollInterval(30ms);
        loop.server.script("POST", "/api/v2/custom-agents/w1/run", {202, "{}"});
        loop.server.script("GET", "/api/v2/workflow-runs",
                           {200, R"({"runs": [{"id": "r1", "custom_agent_id": "w1", "status": "running"}]})"});
        runTask(model.run());
        // The whole object is compared, so a start from here must send from_chat and nothing else.
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(
                                             loop.server.requests("POST", "/api/v2/custom-agents/w1/run")[0].body))
                     .object(),
                 (QJsonObject{{"from_chat", true}}));
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted[0].at(0).toString(), NotificationNames::orvnWorkerRunStarted);
        // The notification carries the worker's id under objectKey, which lets a listener tell
        // whose run has started.
        QCOMPARE(posted[0].at(1).toMap().value(NotificationNames::objectKey).toString(), QStringLiteral("w1"));
        // Busy covers only the start request, while running lasts until the run list says
        // otherwise.
        QVERIFY(!model.isBusy());
        QVERIFY(model.isRunning());
        QVERIFY(model.isPolling());

        // A second start while running does nothing.
        runTask(model.run());
        QCOMPARE(loop.server.requests("POST", "/api/v2/custom-agents/w1/run").size(), size_t(1));

        // The run ends and the grace period passes: the poll loop ends by itself.
        now = now.addSecs(40);
        loop.server.script("GET", "/api/v2/workflow-runs",
                           {200, R"({"runs": [{"id": "r1", "custom_agent_id": "w1", "status": "success"}]})"});
        QTRY_VERIFY(!model.isRunning());
        QTRY_VERIFY(!model.isPolling());
        const size_t polls = loop.server.requests("GET", "/api/v2/workflow-runs").size();
        // At an interval of 30 ms this is time for about four more polls, so an unchanged count
        // means the loop has really ended.
        QTest::qWait(120);
        QCOMPARE(loop.server.requests("GET", "/api/v2/workflow-runs").size(), polls);
    }

    void aLateRunListDoesNotOverwriteANewerOne()
    {
        // The poll asks before the start is sent; its (empty) list arrives last.
        LoopbackFixture loop;
        NotificationHub hub;
        WorkerRunViewModel model(QStringLiteral("w1"), workerRunServices(*loop.client, &hub));
        // Far longer than the test, so the loop asks only once and the total of two lists checked
        // below holds.
        model.setPollInterval(10s);
        // Which list is which goes by whether the start was received, not by the order the
        // two reads reach the server in (under load the later one may arrive first).
        std::atomic<int> lists{0};
        // Both handlers run on the server's threads, so the flag is atomic, and it is shared so
        // that each handler keeps it alive.
        auto started = std::make_shared<std::atomic<bool>>(false);
        loop.server.handle("GET", "/api/v2/workflow-runs", [&lists, started](const httplib::Request&, httplib::Response& res) {
            ++lists;
            // The answer is chosen before the sleep. A start that arrives during those 400 ms does
            // not turn this reply into the newer list, so it stays the outdated one.
            if (!*started) {
                std::this_thread::sleep_for(400ms);
                res.set_content(R"({"runs": []})", "application/json");
            } else {
                res.set_content(R"({"runs": [{"id": "r1", "custom_agent_id": "w1", "status": "running"}]})",
                                "application/json");
            }
        });
        loop.server.handle("POST", "/api/v2/custom-agents/w1/run", [started](const httplib::Request&, httplib::Response& res) {
            *started = true;
            res.status = 202;
            res.set_content("{}", "application/json");
        });
        runTask(model.run());
        QCOMPARE(model.activeRunId(), std::optional(QStringLiteral("r1")));
        QTest::qWait(600); // the first, slow list has come and gone
        // One list from the poll and one read after the start. Were it fewer, the late reply would
        // never have been put to the test.
        QCOMPARE(lists.load(), 2);
        QCOMPARE(model.activeRunId(), std::optional(QStringLiteral("r1")));
        QVERIFY(model.isRunning());
        model.stopPolling();
    }

    void aRefusedStartEndsIdleWithTheServicesText()
    {
        LoopbackFixture loop;
        NotificationHub hub;
        QSignalSpy posted(&hub, &NotificationHub::posted);
        // Held by pointer so that endAndDrain can end the model while loop and its client still
        // exist.
        auto model = std::make_unique<WorkerRunViewModel>(QStringLiteral("w1"), workerRunServices(*loop.client, &hub));
        loop.server.script("POST", "/api/v2/custom-agents/w1/run", {400, R"({"error": "Only workers can run."})"});
        runTask(model->run());
        // The service's words are shown as they are, with no "Could not start" in front as in the
        // worker launcher.
        QCOMPARE(model->error(), std::optional(QStringLiteral("Only workers can run.")));
        QVERIFY(!model->isRunning());
        QVERIFY(!model->isBusy());
        QVERIFY(!model->isPolling());
        // The announcement must wait for the service to accept the start; a refused one posts
        // nothing.
        QCOMPARE(posted.size(), 0);
        // The poll's first list may still be on its way: the model ends before the client.
        endAndDrain(model);
    }

    // Stopping learns the active run from the list, cancels that run and reads the list
    // again; a stop with no active run sends no cancel.
    void stopCancelsTheActiveRun_data()
    {
        QTest::addColumn<bool>("active");
        QTest::newRow("an active run") << true;
        QTest::newRow("no active run") << false;
    }
    void stopCancelsTheActiveRun()
    {
        QFETCH(bool, active);
        LoopbackFixture loop;
        NotificationHub hub;
        WorkerRunViewModel model(QStringLiteral("w1"), workerRunServices(*loop.client, &hub));
        // Stands for the run's state on the server. With no active run it starts out true, so the
        // first list already reports the run as cancelled and stop() finds nothing to cancel.
        std::atomic<bool> cancelled = !active;
        // The flag is read for each request: the first list says "running", and the one after the
        // cancel says "cancelled". The id "r 1" contains a space, so it reaches the cancel route
        // only if it is encoded in the path.
        loop.server.handle("GET", "/api/v2/workflow-runs", [&cancelled](const httplib::Request&, httplib::Response& res) {
            const char* status = cancelled ? "cancelled" : "running";
            res.set_content(std::string(R"({"runs": [{"id": "r 1", "custom_agent_id": "w1", "status": ")") + status + "\"}]}",
                            "application/json");
        });
        loop.server.handle("POST", "/api/v2/workflow-runs/r 1/cancel", [&cancelled](const httplib::Request&, httplib::Response& res) {
            cancelled = true;
            res.set_content("{}", "application/json");
        });
        // Left over from before, so the check for no error below shows that stop() clears it.
        model.setError(QStringLiteral("An older failure"));
        QSignalSpy busy(&model, &WorkerRunViewModel::isBusyChanged);
        runTask(model.stop());
        const auto cancels = loop.server.requests("POST", "/api/v2/workflow-runs/r 1/cancel");
        QCOMPARE(int(cancels.size()), active ? 1 : 0);
        if (active)
            QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(cancels.front().body)).object(), QJsonObject());
        // Two reads in both cases: one to learn the active run and one to show the result, even
        // when no cancel was sent in between.
        QCOMPARE(int(loop.server.requests("GET", "/api/v2/workflow-runs").size()), 2);
        QVERIFY(!model.isRunning());
        QCOMPARE(model.activeRunId(), std::nullopt);
        QCOMPARE(model.error(), std::nullopt);
        QVERIFY(!model.isBusy());
        // One change to busy and one back. A single change would mean the flag got stuck, and none
        // that it was never raised.
        QCOMPARE(busy.size(), 2); // busy while it ran
    }

    // A refused cancel leaves the run shown as running, with the service's text.
    void aRefusedStopKeepsTheRunWithTheServicesText()
    {
        LoopbackFixture loop;
        NotificationHub hub;
        WorkerRunViewModel model(QStringLiteral("w1"), workerRunServices(*loop.client, &hub));
        // The list goes on reporting r1 as running, since the refused cancel changes nothing on
        // the server.
        loop.server.script("GET", "/api/v2/workflow-runs",
                           {200, R"({"runs": [{"id": "r1", "custom_agent_id": "w1", "status": "running"}]})"});
        loop.server.script("POST", "/api/v2/workflow-runs/r1/cancel", {409, R"({"error": "The run is finishing."})"});
        runTask(model.stop());
        QCOMPARE(model.error(), std::optional(QStringLiteral("The run is finishing.")));
        QVERIFY(model.isRunning());
        // Busy has to drop after a refusal too, or the user could not try to stop the run again.
        QVERIFY(!model.isBusy());
    }
};

QTEST_GUILESS_MAIN(TestWorkerRunViewModel)
#include "tst_WorkerRunViewModel.moc"
