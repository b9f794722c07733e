// The worker builder's model: the brief's checks, the generation body, a draft ready at once
// or through a job polled at most 480 times, cancelling before and after a job is named,
// revisions with their merge and undo, editing a worker, and a model that goes mid-wait.

#include "HeldReply.h"
#include "Net/Http/APIError.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/Workers/WorkerBuilderModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

QCoro::Task<void> noWait(std::chrono::milliseconds, CancellationToken token)
{
    if (token.isCancelled())
        throw APIError::cancelled();
    co_return;
}

QJsonObject bodyOf(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

const std::string generatePath = "/api/v2/custom-agents/generate";

} // namespace

class TestWorkerBuilderModel : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<LoopbackFixture> loopback;

    std::unique_ptr<WorkerBuilderModel> builder(APIClient& client, std::optional<QString> editing = {},
                                                WorkerBuilderModel::SleepFunction sleep = &noWait)
    {
        return std::make_unique<WorkerBuilderModel>(
            WorkerBuilderModel::Services{AgentService(client), WorkerGenerationService(client), std::move(sleep)}, editing);
    }

    std::unique_ptr<WorkerBuilderModel> built()
    {
        auto model = builder(*standIn->client);
        model->setPromptDraft(QStringLiteral("Watch the shops' prices every six hours."));
        runTask(model->startBuild());
        return model;
    }

private Q_SLOTS:
    void init()
    {
        standIn = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        standIn->signIn();
        loopback = std::make_unique<LoopbackFixture>();
    }
    void cleanup()
    {
        drainEvents();
        standIn.reset();
        loopback.reset();
    }

    void briefChecks_data()
    {
        QTest::addColumn<QString>("brief");
        QTest::addColumn<bool>("starts");
        QTest::newRow("nine after trimming") << "  123456789 \n" << false;
        QTest::newRow("ten") << "1234567890" << true;
    }
    void briefChecks()
    {
        QFETCH(QString, brief);
        QFETCH(bool, starts);
        auto model = builder(*loopback->client);
        loopback->server.script("POST", generatePath, {200, R"({"mode": "ready", "name": "W"})"});
        model->setPromptDraft(brief);
        runTask(model->startBuild());
        QCOMPARE(loopback->server.requests("POST", generatePath).size(), size_t(starts ? 1 : 0));
        QCOMPARE(model->error(), starts ? std::nullopt
                                        : std::optional<QString>(QStringLiteral("Describe the worker in at least 10 characters.")));
    }

    // Through the stand-in: the body, a job under the session id, its polls, the draft.
    void buildsThroughAJob()
    {
        auto model = built();
        QCOMPARE(model->stage(), WorkerBuilderModel::Stage::review);
        QCOMPARE(model->name(), QStringLiteral("Price watcher"));
        QCOMPARE(model->steps().size(), 3);
        QVERIFY(!model->isBusy());
        const auto generated = standIn->server.requests("POST", generatePath);
        QCOMPARE(generated.size(), size_t(1));
        QJsonObject body = bodyOf(generated.front());
        const QString session = body.take(QStringLiteral("generation_session_id")).toString();
        QCOMPARE(session, session.toUpper());
        QVERIFY(!QUuid::fromString(session).isNull());
        QCOMPARE(body, (QJsonObject{{"description", "Watch the shops' prices every six hours."},
                                    {"agent_type", "worker"},
                                    {"forceReady", true}}));
        // Queued, running, completed.
        QCOMPARE(standIn->server.requests("GET", "/api/v2/custom-agents/jobs/" + session.toStdString()).size(), size_t(3));
    }

    // The job's answers, polled with no wait: its text, or the draft.
    void polling_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<int>("polls");
        QTest::addColumn<QString>("error");
        QTest::newRow("aborted without a text") << R"({"status": "aborted"})" << 1 << "Worker generation failed.";
        QTest::newRow("failed with its text") << R"({"status": "failed", "error": "No shop found."})" << 1 << "No shop found.";
        QTest::newRow("never done: 480 polls") << R"({"status": "running"})" << 480
                                              << "Worker generation is taking too long. Try again.";
        QTest::newRow("failing polls retried; the 480th passed on") << "500" << 480 << "Try later";
        QTest::newRow("completed without a result") << R"({"status": "completed", "result": []})" << 1 << "";
    }
    void polling()
    {
        QFETCH(QString, job);
        QFETCH(int, polls);
        QFETCH(QString, error);
        loopback->server.script("POST", generatePath, {202, R"({"mode": "pending", "job_id": "j/1"})"});
        if (job == QLatin1String("500"))
            loopback->server.script("GET", "/api/v2/custom-agents/jobs/j/1", {500, errorBody("Try later")});
        else
            loopback->server.script("GET", "/api/v2/custom-agents/jobs/j/1", {200, job.toStdString()});
        auto model = builder(*loopback->client);
        model->setPromptDraft(QStringLiteral("Watch the shops' prices."));
        runTask(model->startBuild());
        QCOMPARE(int(loopback->server.requests("GET", "/api/v2/custom-agents/jobs/j/1").size()), polls);
        QCOMPARE(model->error().value_or(QString()), error);
        QCOMPARE(model->stage(), error.isEmpty() ? WorkerBuilderModel::Stage::review : WorkerBuilderModel::Stage::prompt);
        if (error.isEmpty()) {
            QCOMPARE(model->name(), QStringLiteral("Untitled worker"));
            QVERIFY(model->steps().isEmpty());
        } else {
            QCOMPARE(model->promptDraft(), QStringLiteral("Watch the shops' prices."));
        }
        QVERIFY(!model->isBusy());
    }

    // Cancel once the job is named: one abort, back to the brief, the wait's end dropped.
    void cancellingAJob()
    {
        loopback->server.script("POST", generatePath, {202, R"({"mode": "pending", "job_id": "j2"})"});
        loopback->server.script("GET", "/api/v2/custom-agents/jobs/j2", {200, R"({"status": "running"})"});
        loopback->server.script("POST", "/api/v2/custom-agents/jobs/j2/abort", {200, "{}"});
        // Polls a few milliseconds apart, so the job is still waited for when Cancel comes.
        auto model = builder(*loopback->client, std::nullopt, [](std::chrono::milliseconds, CancellationToken token) {
            return cancellableSleep(std::chrono::milliseconds(20), token);
        });
        model->setPromptDraft(QStringLiteral("Watch the shops' prices."));
        auto building = model->startBuild();
        QTRY_VERIFY(!loopback->server.requests("GET", "/api/v2/custom-agents/jobs/j2").empty());
        runTask(model->cancelBuild());
        QCOMPARE(model->stage(), WorkerBuilderModel::Stage::prompt);
        QVERIFY(!model->isBusy());
        QTRY_VERIFY(building.isReady());
        QCOMPARE(loopback->server.requests("POST", "/api/v2/custom-agents/jobs/j2/abort").size(), size_t(1));
        QVERIFY(!model->error());
        QCOMPARE(model->stage(), WorkerBuilderModel::Stage::prompt);
    }

    // Cancel before a job is named: the stage returns at once, the request runs on, and the
    // draft it brings opens the review.
    void cancellingBeforeAJob()
    {
        HeldReply held;
        LocalServer* server = &loopback->server;
        server->handle("POST", generatePath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"mode": "ready", "name": "Late"})", "application/json");
        });
        auto model = builder(*loopback->client);
        model->setPromptDraft(QStringLiteral("Watch the shops' prices."));
        auto building = model->startBuild();
        QTRY_COMPARE(loopback->server.requests("POST", generatePath).size(), size_t(1));
        runTask(model->cancelBuild());
        QCOMPARE(model->stage(), WorkerBuilderModel::Stage::prompt);
        QVERIFY(model->isBusy());
        held.release();
        QTRY_VERIFY(!model->isBusy());
        QCOMPARE(model->stage(), WorkerBuilderModel::Stage::review);
        QCOMPARE(model->name(), QStringLiteral("Late"));
    }

    // A revision without a playbook keeps the steps as edited; one with fewer steps drops a
    // target past its end; undo brings back the earlier steps and their ids.
    void revisions()
    {
        auto model = built();
        WorkerStepDraft edited = model->steps().at(1);
        edited.prompt = QStringLiteral("Compare by hand.");
        model->setStep(1, edited);
        model->selectRevisionStep(2);
        QCOMPARE(model->revisionTargetLabel(), QStringLiteral("Step 3 \u00B7 Send the summary"));
        model->setReviseDraft(QStringLiteral("rename it"));
        runTask(model->reviseWithAI());
        QCOMPARE(model->name(), QStringLiteral("Renamed worker"));
        QCOMPARE(model->steps().size(), 3);
        QCOMPARE(model->steps().at(1).prompt, QStringLiteral("Compare by hand."));
        QCOMPARE(model->revisionStepIndex(), std::optional<qsizetype>(2));
        QVERIFY(model->reviseDraft().isEmpty());
        const auto asked = standIn->server.requests("POST", "/api/v2/custom-agents/revise-draft");
        QCOMPARE(asked.size(), size_t(1));
        QVERIFY(bodyOf(asked.front()).value(QLatin1String("new_instruction")).toString().startsWith(
            QStringLiteral("Change only pipeline step 3 \u201CSend the summary\u201D: rename it")));
        QVERIFY(!bodyOf(asked.front()).contains(QLatin1String("agent_id")));

        model->setReviseDraft(QStringLiteral("make it shorter"));
        runTask(model->reviseWithAI());
        QCOMPARE(model->steps().size(), 2);
        QVERIFY(!model->revisionStepIndex());
        model->undoRevision();
        QCOMPARE(model->steps().size(), 3);
        QCOMPARE(model->name(), QStringLiteral("Renamed worker"));
        QCOMPARE(model->revisionStepIndex(), std::optional<qsizetype>(2));
        QVERIFY(!model->canUndoRevision());
    }

    void revisionChecks()
    {
        auto model = built();
        model->setReviseDraft(QStringLiteral(" ab \n"));
        runTask(model->reviseWithAI());
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("Describe the change in a few words.")));
        // A tool step whose arguments are not an object: nothing is sent, the draft stays.
        WorkerStepDraft tool = model->steps().at(2);
        tool.argsJSON = QStringLiteral("[]");
        model->setStep(2, tool);
        model->setReviseDraft(QStringLiteral("faster please"));
        runTask(model->reviseWithAI());
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("Step \u201CSend the summary\u201D: args must be a JSON object.")));
        QCOMPARE(model->stage(), WorkerBuilderModel::Stage::review);
        QVERIFY(!model->canUndoRevision());
        QVERIFY(standIn->server.requests("POST", "/api/v2/custom-agents/revise-draft").empty());
    }

    // A revision cancelled before its job is named: its late answer is dropped and the job it
    // names is aborted once; the edits made since stay.
    void aRevisionCancelledBeforeItsJob()
    {
        auto model = built();
        HeldReply held;
        LocalServer* server = &standIn->server;
        server->handle("POST", "/api/v2/custom-agents/revise-draft", [held, server](const httplib::Request& req, httplib::Response& res) {
            held.wait();
            server->answerByRoutes(req, res);
        });
        model->setReviseDraft(QStringLiteral("slowly make it shorter"));
        auto revising = model->reviseWithAI();
        QTRY_COMPARE(standIn->server.requests("POST", "/api/v2/custom-agents/revise-draft").size(), size_t(1));
        runTask(model->cancelBuild());
        QCOMPARE(model->stage(), WorkerBuilderModel::Stage::review);
        model->setName(QStringLiteral("Mine"));
        const QString session = bodyOf(standIn->server.requests("POST", "/api/v2/custom-agents/revise-draft").front())
                                    .value(QLatin1String("generation_session_id")).toString();
        held.release();
        QTRY_VERIFY(!model->isBusy());
        QCOMPARE(model->name(), QStringLiteral("Mine"));
        QCOMPARE(model->steps().size(), 3);
        QTRY_COMPARE(standIn->server.requests("POST", "/api/v2/custom-agents/jobs/" + session.toStdString() + "/abort").size(),
                     size_t(1));
    }

    // A model that goes while it waits aborts its job and touches nothing afterwards.
    void aModelThatGoesAbortsItsJob()
    {
        loopback->server.script("POST", generatePath, {202, R"({"mode": "pending", "job_id": "j9"})"});
        loopback->server.script("GET", "/api/v2/custom-agents/jobs/j9", {200, R"({"status": "running"})"});
        loopback->server.script("POST", "/api/v2/custom-agents/jobs/j9/abort", {200, "{}"});
        auto slow = std::make_unique<WorkerBuilderModel>(
            WorkerBuilderModel::Services{AgentService(*loopback->client), WorkerGenerationService(*loopback->client), {}},
            std::nullopt);
        slow->setPromptDraft(QStringLiteral("Watch the shops' prices."));
        auto building = slow->startBuild();
        QTRY_COMPARE(loopback->server.requests("GET", "/api/v2/custom-agents/jobs/j9").size(), size_t(1));
        slow.reset();
        QTRY_COMPARE(loopback->server.requests("POST", "/api/v2/custom-agents/jobs/j9/abort").size(), size_t(1));
        QTRY_VERIFY(building.isReady());
    }

    void editing_data()
    {
        QTest::addColumn<QByteArray>("detail");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("was");
        QTest::addColumn<QString>("error");
        QTest::newRow("published, cloned") << QByteArray(R"({"agent": {"name": "W", "playbook": [{"type": "llm"}],
            "workflow_marketplace_enabled": true, "cloned_from_agent_id": "a0"}})") << true << true << "";
        QTest::newRow("published, own") << QByteArray(R"({"name": "W", "playbook": [{"type": "llm"}],
            "workflow_marketplace_enabled": true, "workflow_marketplace_source_id": null})") << false << true << "";
        QTest::newRow("installed copy") << QByteArray(R"({"agent": {"playbook": [{}], "workflow_marketplace_source_id": "m1"}})")
                                        << true << false << "";
        QTest::newRow("no pipeline") << QByteArray(R"({"agent": {"name": "W", "playbook": []}})") << false << false
                                     << "This worker has no editable pipeline.";
    }
    void editing()
    {
        QFETCH(QByteArray, detail);
        QFETCH(bool, locked);
        QFETCH(bool, was);
        QFETCH(QString, error);
        loopback->server.script("GET", "/api/v2/custom-agents/w 1", {200, detail.toStdString()});
        auto model = builder(*loopback->client, QStringLiteral("w 1"));
        QCOMPARE(model->stage(), WorkerBuilderModel::Stage::building);
        runTask(model->loadForEdit());
        QCOMPARE(model->stage(), WorkerBuilderModel::Stage::review);
        QCOMPARE(model->marketplaceLocked(), locked);
        QCOMPARE(model->marketplaceWasAvailable(), was);
        QCOMPARE(model->marketplaceAvailable(), was && !locked);
        QCOMPARE(model->error().value_or(QString()), error);
    }

    void stepOperations()
    {
        auto model = built();
        model->setType(0, QStringLiteral("tool")); // "Open the shops" is the owner's own name
        QCOMPARE(model->steps().at(0).name, QStringLiteral("Open the shops"));
        model->addLlmStep();
        QCOMPARE(model->steps().last().name, QStringLiteral("Reason over results"));
        model->setType(3, QStringLiteral("browse"));
        QCOMPARE(model->steps().last().name, QStringLiteral("Collect source"));
        model->setType(3, QStringLiteral("video"));
        QCOMPARE(model->steps().last().type, QStringLiteral("llm"));
        const QUuid first = model->steps().first().id;
        model->move(0, true);
        QCOMPARE(model->steps().first().id, first);
        model->move(0, false);
        QCOMPARE(model->steps().at(1).id, first);
        model->selectRevisionStep(1);
        model->remove(1);
        QVERIFY(!model->revisionStepId());
        while (model->steps().size() > 1)
            model->remove(0);
        model->remove(0);
        QCOMPARE(model->steps().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestWorkerBuilderModel)
#include "tst_WorkerBuilderModel.moc"
