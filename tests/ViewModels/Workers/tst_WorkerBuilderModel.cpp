// The worker builder's model: the brief's checks, the generation body, a draft ready at once
// or through a job polled at most 480 times, cancelling before and after a job is named,
// revisions with their merge and undo, editing a worker, and a model that goes mid-wait;
// the commit's phases, its texts and ids, a retry that saves the same worker, and a model
// let go while it saves.

#include "App/Shell/WorkersWiring.h"
#include "Core/Foundation/APIError.h"
#include "HeldReply.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/Workers/WorkerBuilderModel.h"

#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

namespace {

// Replaces the pause between polls and returns at once, so a test can run through hundreds of
// polls without waiting. It still throws the cancelled error for a cancelled token, so a cancelled
// wait ends by throwing instead of going on to another poll.
QCoro::Task<void> noWait(std::chrono::milliseconds, CancellationToken token)
{
    if (token.isCancelled())
        throw APIError::cancelled();
    co_return;
}

// A body that is not a JSON object comes back as an empty object, so a malformed request fails the
// comparison that follows instead of stopping here.
QJsonObject bodyOf(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

const std::string generatePath = "/api/v2/custom-agents/generate";
const std::string agentsPath = "/api/v2/custom-agents";

// These ids must match workers in the seed file that init() loads; the expected steps, locks and
// published states in the tests below depend on that data.
const QString invoiceDigest = QStringLiteral("6e4c2d9b-8a17-4f5e-b0c3-d7a9e1f36b52");
const QString standUpNotes = QStringLiteral("5b1e7c3a-9d24-4f68-a0b5-c2e8d4f1a796");
const QString meetingPrep = QStringLiteral("c9d3a1e5-7b42-4e08-8f6d-1a5b9c3e7d20");
const QString inboxSorter = QStringLiteral("e7a2c4f6-1d39-4b85-9c0e-3f6a8b2d5e14");

// The commit phases a model goes through, each once, in order.
QStringList phasesOf(WorkerBuilderModel& model)
{
    QStringList seen;
    // Declared after the list it helps to fill, so it is destroyed first and the connection is cut
    // before the captured reference can dangle.
    QObject watching; // the watch ends with this commit
    QObject::connect(&model, &WorkerBuilderModel::changed, &watching, [&model, &seen] {
        // The model may signal several changes within one phase, so a label is added only when it
        // differs from the last one. The stage check leaves out signals sent before the commit
        // begins or after it falls back to the review.
        if (model.stage() == WorkerBuilderModel::Stage::committing
            && (seen.isEmpty() || seen.last() != model.committingLabel()))
            seen.append(model.committingLabel());
    });
    runTask(model.commit());
    return seen;
}

} // namespace

class TestWorkerBuilderModel : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<LoopbackFixture> loopback;
    // One hub serves all the tests, and init() does not renew it. A test that subscribes has to
    // tie the subscription to an object that dies with the test.
    NotificationHub hub;

    // Without an id the model starts from a brief; with one it edits that worker. The default
    // sleep makes polling immediate, so tests that need a wait to be in progress pass their own.
    std::unique_ptr<WorkerBuilderModel> builder(APIClient& client, std::optional<QString> editing = {},
                                                WorkerBuilderModel::SleepFunction sleep = &noWait)
    {
        return std::make_unique<WorkerBuilderModel>(workerBuilderServices(client, hub, std::move(sleep)),
                                                    editing);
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
        // Work left over from a test may still use a client, so the events are drained while both
        // services exist.
        drainEvents();
        standIn.reset();
        loopback.reset();
    }

    void briefChecks_data()
    {
        QTest::addColumn<QString>("brief");
        QTest::addColumn<bool>("starts");
        // Thirteen characters as typed, nine once the spaces and the line break are trimmed, so
        // one short of the minimum of ten.
        QTest::newRow("nine after trimming") << "  123456789 \n" << false;
        QTest::newRow("ten") << "1234567890" << true;
        // Characters as the owner sees them, not UTF-16 units (each of these takes four).
        QTest::newRow("nine emoji with skin tones") << QString("\U0001F44D\U0001F3FD").repeated(9) << false;
    }
    void briefChecks()
    {
        QFETCH(QString, brief);
        QFETCH(bool, starts);
        auto model = builder(*loopback->client);
        // A ready reply carries the draft itself, so no job is polled. It is scripted for the
        // refused briefs too; for those the request count must stay at zero.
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
        // The session id is new for each build, so it is taken out and checked by its form. What
        // remains can then be compared as a whole, which also shows that no other key is sent.
        const QString session = body.take(QStringLiteral("generation_session_id")).toString();
        QCOMPARE(session, session.toUpper());
        // QUuid::fromString gives a null id for text it cannot parse, so this checks the format.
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
        // Either the body of the job's reply or the bare text 500, which makes polling() script a
        // failing reply. An empty error column means that the build reaches the review.
        QTest::addColumn<QString>("job");
        QTest::addColumn<int>("polls");
        QTest::addColumn<QString>("error");
        QTest::newRow("aborted without a text") << R"({"status": "aborted"})" << 1 << "Worker generation failed.";
        QTest::newRow("failed with its text") << R"({"status": "failed", "error": "No shop found."})" << 1 << "No shop found.";
        QTest::newRow("never done: 480 polls") << R"({"status": "running"})" << 480
                                              << "Worker generation is taking too long. Try again.";
        // A failed poll does not end the build. The first 479 failures are passed over, and the
        // text of the last one is shown because no further attempt follows.
        QTest::newRow("failing polls retried; the 480th passed on") << "500" << 480 << "Try later";
        // The result here is an array, not an object. The build still counts as completed and
        // opens a review with the default name and no steps.
        QTest::newRow("completed without a result") << R"({"status": "completed", "result": []})" << 1 << "";
    }
    void polling()
    {
        QFETCH(QString, job);
        QFETCH(int, polls);
        QFETCH(QString, error);
        // The job's id contains a slash, and the polls must still arrive at the service under the
        // whole id.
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
            // A failed build leaves the brief in place, so the owner can try again without typing
            // it anew.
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
            // The requested interval is ignored in favour of 20 ms. The token is passed on so that
            // a cancel can cut the pause short.
            return cancellableSleep(std::chrono::milliseconds(20), token);
        });
        model->setPromptDraft(QStringLiteral("Watch the shops' prices."));
        // The task is kept, not run to its end, so the test can act while the build is under way.
        auto building = model->startBuild();
        // A poll proves that the model has received the job's id. Cancelling any earlier would
        // take the other path, the one where there is no job to abort yet.
        QTRY_VERIFY(!loopback->server.requests("GET", "/api/v2/custom-agents/jobs/j2").empty());
        runTask(model->cancelBuild());
        QCOMPARE(model->stage(), WorkerBuilderModel::Stage::prompt);
        QVERIFY(!model->isBusy());
        // The abandoned build has to finish before the last checks, which show that its end
        // neither set an error nor moved the stage.
        QTRY_VERIFY(building.isReady());
        QCOMPARE(loopback->server.requests("POST", "/api/v2/custom-agents/jobs/j2/abort").size(), size_t(1));
        QVERIFY(!model->error());
        QCOMPARE(model->stage(), WorkerBuilderModel::Stage::prompt);
    }

    // Cancel before a job is named: the stage returns at once, the request runs on, and the
    // draft it brings opens the review.
    void cancellingBeforeAJob()
    {
        // The handler holds a copy of this object, and releasing it here frees the handler's wait.
        // Until then the service has the request but sends no answer.
        HeldReply held;
        LocalServer* server = &loopback->server;
        server->handle("POST", generatePath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"mode": "ready", "name": "Late"})", "application/json");
        });
        auto model = builder(*loopback->client);
        model->setPromptDraft(QStringLiteral("Watch the shops' prices."));
        auto building = model->startBuild();
        // Waiting for the request to arrive makes sure that the cancel comes after sending and
        // before the answer.
        QTRY_COMPARE(loopback->server.requests("POST", generatePath).size(), size_t(1));
        runTask(model->cancelBuild());
        QCOMPARE(model->stage(), WorkerBuilderModel::Stage::prompt);
        // The stage and the busy flag part ways here: the brief is shown again, but the model
        // stays busy until the request it could not withdraw has been answered.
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
        // A step is edited as a copy and then put back with setStep(); changing the copy alone
        // does not alter the model.
        WorkerStepDraft edited = model->steps().at(1);
        edited.prompt = QStringLiteral("Compare by hand.");
        model->setStep(1, edited);
        model->selectRevisionStep(2);
        // The index counts from zero and the label from one, so index 2 reads as step 3.
        QCOMPARE(model->revisionTargetLabel(), QStringLiteral("Step 3 \u00B7 Send the summary"));
        model->setReviseDraft(QStringLiteral("rename it"));
        runTask(model->reviseWithAI());
        QCOMPARE(model->name(), QStringLiteral("Renamed worker"));
        QCOMPARE(model->steps().size(), 3);
        QCOMPARE(model->steps().at(1).prompt, QStringLiteral("Compare by hand."));
        // The number of steps did not change, so index 2 is still valid and the target stays
        // selected. The instruction is cleared once the revision has succeeded.
        QCOMPARE(model->revisionStepIndex(), std::optional<qsizetype>(2));
        QVERIFY(model->reviseDraft().isEmpty());
        const auto asked = standIn->server.requests("POST", "/api/v2/custom-agents/revise-draft");
        QCOMPARE(asked.size(), size_t(1));
        // The selected step is put in front of the owner's words, so the service learns which step
        // the change is meant for.
        QVERIFY(bodyOf(asked.front()).value(QLatin1String("new_instruction")).toString().startsWith(
            QStringLiteral("Change only pipeline step 3 \u201CSend the summary\u201D: rename it")));
        // This worker has never been saved, so there is no id to send.
        QVERIFY(!bodyOf(asked.front()).contains(QLatin1String("agent_id")));

        model->setReviseDraft(QStringLiteral("make it shorter"));
        runTask(model->reviseWithAI());
        QCOMPARE(model->steps().size(), 2);
        // Two steps leave 1 as the highest index, so the target at 2 no longer exists and the
        // selection is dropped.
        QVERIFY(!model->revisionStepIndex());
        model->undoRevision();
        QCOMPARE(model->steps().size(), 3);
        // Undo takes back the last revision alone: the third step and the selected target return,
        // while the name given by the first revision stays.
        QCOMPARE(model->name(), QStringLiteral("Renamed worker"));
        QCOMPARE(model->revisionStepIndex(), std::optional<qsizetype>(2));
        // Two revisions were made and one was undone, yet nothing more can be undone: the model
        // keeps a single earlier state.
        QVERIFY(!model->canUndoRevision());
    }

    void revisionChecks()
    {
        auto model = built();
        // Two characters remain after trimming, one fewer than an instruction needs.
        model->setReviseDraft(QStringLiteral(" ab \n"));
        runTask(model->reviseWithAI());
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("Describe the change in a few words.")));
        // A tool step whose arguments are not an object: nothing is sent, the draft stays.
        WorkerStepDraft tool = model->steps().at(2);
        // An empty array is valid JSON, so this shows that the check asks for an object and not
        // merely for text that parses.
        tool.argsJSON = QStringLiteral("[]");
        model->setStep(2, tool);
        model->setReviseDraft(QStringLiteral("faster please"));
        runTask(model->reviseWithAI());
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("Step \u201CSend the summary\u201D: args must be a JSON object.")));
        QCOMPARE(model->stage(), WorkerBuilderModel::Stage::review);
        // A revision stopped by the checks must not leave an undo entry, since it changed nothing.
        QVERIFY(!model->canUndoRevision());
        QVERIFY(standIn->server.requests("POST", "/api/v2/custom-agents/revise-draft").empty());
    }

    // The review's digest follows the steps as edited; while a tool step's arguments are not
    // an object it is made from the steps last generated.
    void reviewSnapshotFollowsTheSteps()
    {
        auto model = built();
        WorkerReviewSnapshot review = model->reviewSnapshot();
        QCOMPARE(review.role, QStringLiteral("Scheduled price monitor"));
        QCOMPARE(review.runMode, QStringLiteral("Every 6 hours"));
        QCOMPARE(review.stepCount, 3);
        model->addLlmStep();
        WorkerStepDraft tool = model->steps().at(2);
        // The digest shows the service behind a tool, not the tool's id: op_slack_post_message is
        // listed as slack.
        tool.toolId = QStringLiteral("op_slack_post_message");
        model->setStep(2, tool);
        review = model->reviewSnapshot();
        QCOMPARE(review.stepCount, 4);
        QCOMPARE(review.tools.last(), QStringLiteral("slack"));
        // The steps can no longer be turned into a playbook. The digest falls back to the
        // generated three, so both the added fourth step and the slack tool vanish from it,
        // although the model still holds them.
        tool.argsJSON = QStringLiteral("not json");
        model->setStep(2, tool);
        review = model->reviewSnapshot();
        QCOMPARE(review.stepCount, 3);
        QVERIFY(!review.tools.contains(QStringLiteral("slack")));
        QCOMPARE(review.role, QStringLiteral("Scheduled price monitor"));
    }

    void revisionInstructionLimit_data()
    {
        const QString thumb = QStringLiteral("\U0001F44D\U0001F3FD"); // one character, four units
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("2000 stays") << QString(2000, QLatin1Char('a')) << QString(2000, QLatin1Char('a'));
        QTest::newRow("2,500 pasted") << QString(2500, QLatin1Char('a')) << QString(2000, QLatin1Char('a'));
        // 1999 letters and one emoji make 2000 characters but 2003 UTF-16 units. A cut at 2000
        // units would keep only a part of the emoji.
        QTest::newRow("an emoji at 2000 stays whole")
            << QString(1999, QLatin1Char('a')) + thumb + QString(500, QLatin1Char('b')) << QString(1999, QLatin1Char('a')) + thumb;
        // The limit counts characters here too: 2001 emoji are cut to 2000, which is 8000 units.
        QTest::newRow("2000 emoji are 2000 characters") << thumb.repeated(2001) << thumb.repeated(2000);
    }
    void revisionInstructionLimit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        auto model = builder(*loopback->client);
        model->setReviseDraft(typed);
        QCOMPARE(model->reviseDraft(), kept);
        // An emoji and two letters make three characters and pass; two letters between spaces do
        // not. So the minimum is three after trimming, counted as the owner sees them.
        QVERIFY(WorkerBuilderModel::isInstructionLongEnough(QStringLiteral(" \U0001F44D\U0001F3FDab\n")));
        QVERIFY(!WorkerBuilderModel::isInstructionLongEnough(QStringLiteral("  ab  ")));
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
        // The cancel has to return while the answer is still held back. For a revision it leads to
        // the review, not to the brief.
        runTask(model->cancelBuild());
        QCOMPARE(model->stage(), WorkerBuilderModel::Stage::review);
        // This edit falls between the cancel and the late answer, so it would be overwritten if
        // that answer were still merged.
        model->setName(QStringLiteral("Mine"));
        const QString session = bodyOf(standIn->server.requests("POST", "/api/v2/custom-agents/revise-draft").front())
                                    .value(QLatin1String("generation_session_id")).toString();
        held.release();
        QTRY_VERIFY(!model->isBusy());
        QCOMPARE(model->name(), QStringLiteral("Mine"));
        QCOMPARE(model->steps().size(), 3);
        // The abort can go out only after the late answer, and it may still be on its way when the
        // model turns idle, hence the retrying comparison.
        QTRY_COMPARE(standIn->server.requests("POST", "/api/v2/custom-agents/jobs/" + session.toStdString() + "/abort").size(),
                     size_t(1));
    }

    // On the stand-in, Cancel while the job under the session id runs: one abort, back to
    // the brief; the wait under way ends with the model, with no second abort or poll.
    void cancellingAPendingJob()
    {
        auto model = builder(*standIn->client, std::nullopt, [](std::chrono::milliseconds, CancellationToken token) {
            // With a pause of an hour, the wait after the first poll can end in this test only
            // through its token. A second poll would therefore show that the cancel was missed.
            return cancellableSleep(std::chrono::hours(1), token);
        });
        model->setPromptDraft(QStringLiteral("Watch the shops' prices every six hours."));
        auto building = model->startBuild();
        QTRY_COMPARE(standIn->server.requests("POST", generatePath).size(), size_t(1));
        const std::string job = "/api/v2/custom-agents/jobs/"
            + bodyOf(standIn->server.requests("POST", generatePath).front())
                  .value(QLatin1String("generation_session_id"))
                  .toString()
                  .toStdString();
        QTRY_COMPARE(standIn->server.requests("GET", job).size(), size_t(1));
        runTask(model->cancelBuild());
        QCOMPARE(model->stage(), WorkerBuilderModel::Stage::prompt);
        QVERIFY(!model->isBusy());
        QVERIFY(!model->error());
        QCOMPARE(standIn->server.requests("POST", job + "/abort").size(), size_t(1));
        // Cancelling gives the screen back without ending the wait: the build's task is still
        // suspended in its long sleep.
        QVERIFY(!building.isReady());
        // Destroying the model ends the sleep, and the task can finish. The counts below are taken
        // after that, so a late abort or poll would show up in them.
        model.reset();
        QTRY_VERIFY(building.isReady());
        QCOMPARE(standIn->server.requests("POST", job + "/abort").size(), size_t(1));
        QCOMPARE(standIn->server.requests("GET", job).size(), size_t(1));
    }

    // A model that goes while it waits aborts its job and touches nothing afterwards.
    void aModelThatGoesAbortsItsJob()
    {
        loopback->server.script("POST", generatePath, {202, R"({"mode": "pending", "job_id": "j9"})"});
        loopback->server.script("GET", "/api/v2/custom-agents/jobs/j9", {200, R"({"status": "running"})"});
        loopback->server.script("POST", "/api/v2/custom-agents/jobs/j9/abort", {200, "{}"});
        // No sleep function is passed, so the services' own pause between polls applies and the
        // model is still waiting after its first poll.
        auto slow = std::make_unique<WorkerBuilderModel>(workerBuilderServices(*loopback->client, hub),
                                                         std::nullopt);
        slow->setPromptDraft(QStringLiteral("Watch the shops' prices."));
        auto building = slow->startBuild();
        QTRY_COMPARE(loopback->server.requests("GET", "/api/v2/custom-agents/jobs/j9").size(), size_t(1));
        slow.reset();
        // The abort is sent although the model is already gone, so the test has to wait for it to
        // reach the service.
        QTRY_COMPARE(loopback->server.requests("POST", "/api/v2/custom-agents/jobs/j9/abort").size(), size_t(1));
        QTRY_VERIFY(building.isReady());
    }

    void editing_data()
    {
        // The detail is tried both wrapped in an agent object and bare, since the model reads
        // either form. A non-empty error column still means the review stage, only with that text
        // shown.
        QTest::addColumn<QByteArray>("detail");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("was");
        QTest::addColumn<QString>("error");
        QTest::newRow("published, cloned") << QByteArray(R"({"agent": {"name": "W", "playbook": [{"type": "llm"}],
            "workflow_marketplace_enabled": true, "cloned_from_agent_id": "a0"}})") << true << true << "";
        // The source id is present but null, and that does not lock the worker. A lock needs an
        // actual id, as in the next row, or the id of the worker it was cloned from.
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
        // The id contains a space, so the request must still reach the service under the same id.
        loopback->server.script("GET", "/api/v2/custom-agents/w 1", {200, detail.toStdString()});
        auto model = builder(*loopback->client, QStringLiteral("w 1"));
        // A model made for editing has no brief to show, so it is in the building stage from the
        // start, before anything is loaded.
        QCOMPARE(model->stage(), WorkerBuilderModel::Stage::building);
        runTask(model->loadForEdit());
        QCOMPARE(model->stage(), WorkerBuilderModel::Stage::review);
        QCOMPARE(model->marketplaceLocked(), locked);
        QCOMPARE(model->marketplaceWasAvailable(), was);
        // The publish choice starts from the current state: on for a published worker of the
        // owner's own, off for a locked one even if it was published.
        QCOMPARE(model->marketplaceAvailable(), was && !locked);
        QCOMPARE(model->error().value_or(QString()), error);
    }

    // The workers seeded to edit, loaded from the stand-in: their steps, lock and published
    // state, and the one without a pipeline.
    void editingSeeded_data()
    {
        QTest::addColumn<QString>("worker");
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("was");
        QTest::addColumn<QString>("error");
        QTest::newRow("with a playbook") << invoiceDigest << 3 << false << false << "";
        QTest::newRow("published") << standUpNotes << 1 << false << true << "";
        QTest::newRow("installed copy") << meetingPrep << 3 << true << false << "";
        QTest::newRow("no pipeline") << inboxSorter << 0 << false << false << "This worker has no editable pipeline.";
        // A failed load also ends in the review, with no steps and the service's own text as the
        // error.
        QTest::newRow("unknown") << QStringLiteral("nope") << 0 << false << false << "Agent not found";
    }
    void editingSeeded()
    {
        QFETCH(QString, worker);
        QFETCH(int, steps);
        QFETCH(bool, locked);
        QFETCH(bool, was);
        QFETCH(QString, error);
        auto model = builder(*standIn->client, worker);
        runTask(model->loadForEdit());
        QCOMPARE(model->stage(), WorkerBuilderModel::Stage::review);
        QCOMPARE(model->steps().size(), steps);
        QCOMPARE(model->marketplaceLocked(), locked);
        QCOMPARE(model->marketplaceWasAvailable(), was);
        QCOMPARE(model->marketplaceAvailable(), was && !locked);
        QCOMPARE(model->error().value_or(QString()), error);
        if (worker == invoiceDigest) {
            QCOMPARE(model->steps().at(0).type, QStringLiteral("browse"));
            // Compared as text, so the spacing and the order of keys count: compact, with content
            // before subject, which is the sorted order QJsonObject uses.
            QCOMPARE(model->steps().at(2).argsJSON,
                     QStringLiteral(R"({"content":"{{step_2.output}}","subject":"Unpaid invoices this week"})"));
        }
    }

    void commitPhaseList_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("was");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QStringList>("phases");
        using M = WorkerBuilderModel;
        // These three phases appear in each expected list and in this order: the pipeline is
        // saved, checked, and only then activated.
        const QStringList core{M::savePhase, M::dryRunPhase, M::activatePhase};
        QTest::newRow("new, manual") << false << false << "manual" << false << false << core;
        QTest::newRow("new, scheduled") << false << false << "schedule" << false << false << core + QStringList{M::schedulePhase};
        // A webhook trigger gets the scheduling phase too; among the triggers in this table,
        // manual alone goes without it.
        QTest::newRow("new, published") << false << false << "webhook" << true << false
                                        << core + QStringList{M::schedulePhase, M::publishPhase};
        // The published version is withdrawn before the save and offered again at the end, so the
        // Marketplace does not offer a pipeline that has not passed its check yet.
        QTest::newRow("edited published, still wanted") << true << true << "manual" << true << false
                                                        << QStringList{M::unpublishPhase} + core + QStringList{M::publishPhase};
        QTest::newRow("edited published, withdrawn") << true << true << "manual" << false << false
                                                     << QStringList{M::unpublishPhase} + core;
        // Publishing is asked for here, but the lock outweighs it and no publish phase is added.
        QTest::newRow("locked copy") << true << false << "schedule" << true << true << core + QStringList{M::schedulePhase};
        QTest::newRow("new worker never unpublishes") << false << true << "manual" << false << false << core;
    }
    void commitPhaseList()
    {
        QFETCH(bool, editing);
        QFETCH(bool, was);
        QFETCH(QString, trigger);
        QFETCH(bool, available);
        QFETCH(bool, locked);
        QFETCH(QStringList, phases);
        // The list depends on these five values alone, so it can be checked without a model or a
        // service.
        QCOMPARE(WorkerBuilderModel::commitPhases(editing, was, trigger, available, locked), phases);
    }

    // A new worker through the stand-in: created as a draft, checked, activated and
    // scheduled; the directory hears of it before the owner's notice.
    void commitsANewWorker()
    {
        auto model = built();
        QStringList heard;
        QObject listening; // the subscription ends with this test
        hub.subscribe(NotificationNames::orvnAgentsChanged, &listening, [&heard](const QVariantMap&) { heard << "changed"; });
        model->setOnFinished([&heard](const QString& notice) { heard << notice; });
        const QStringList phases = phasesOf(*model);
        QCOMPARE(phases, (QStringList{"Saving the pipeline", "Dry-run check", "Activating", "Scheduling"}));
        // The name stands between the Unicode characters U+2068 and U+2069, which isolate its
        // writing direction so that a right-to-left name cannot reorder the sentence around it.
        QCOMPARE(heard, (QStringList{"changed", "\u2068Price watcher\u2069 is ready to run."}));
        QVERIFY(!model->isBusy());
        // Success does not lead back to the review. The stage stays at committing, and the owner
        // learns of the end through the finished callback.
        QCOMPARE(model->stage(), WorkerBuilderModel::Stage::committing);
        const auto created = standIn->server.requests("POST", agentsPath);
        QCOMPARE(created.size(), size_t(1));
        const QJsonObject body = bodyOf(created.front());
        // The worker is created as a draft, so it is not active before its check has passed;
        // activation is a separate request.
        QCOMPARE(body.value(u"status").toString(), QStringLiteral("draft"));
        QCOMPARE(body.value(u"trigger_type").toString(), QStringLiteral("schedule"));
        // Six hours in minutes: 6 × 60 = 360.
        QCOMPARE(body.value(u"schedule_interval_minutes").toInt(), 360);
    }

    // The dry-run refuses an empty prompt: the worker stays saved and private; the retry
    // saves that same worker (as a draft until it is activated) instead of a second one.
    void aRetrySavesTheSameWorker()
    {
        auto model = built();
        WorkerStepDraft step = model->steps().at(1);
        // A prompt of spaces counts as empty.
        step.prompt = QStringLiteral("  ");
        model->setStep(1, step);
        runTask(model->commit());
        QCOMPARE(model->stage(), WorkerBuilderModel::Stage::review);
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("Step 2 has an empty prompt. The saved workflow "
                                                                        "remains private.")));
        QCOMPARE(standIn->server.requests("POST", agentsPath).size(), size_t(1));
        step.prompt = QStringLiteral("List every change above 5%.");
        model->setStep(1, step);
        runTask(model->commit());
        QVERIFY(!model->error());
        // Still one creation after two commits: the model remembered the id from the first, so the
        // retry updates that worker with a PATCH.
        QCOMPARE(standIn->server.requests("POST", agentsPath).size(), size_t(1));
        std::vector<RecordedRequest> patches;
        for (const RecordedRequest& request : standIn->server.requests())
            if (request.method == "PATCH")
                patches.push_back(request);
        // Both belong to the retry: one saves the corrected pipeline and one activates it. The
        // first commit sent none, because it created the worker and stopped at the check.
        QCOMPARE(patches.size(), size_t(2));
        QCOMPARE(bodyOf(patches.at(0)).value(u"status").toString(), QStringLiteral("draft"));
        QCOMPARE(bodyOf(patches.at(0)).value(u"playbook").toArray().at(1).toObject().value(u"prompt").toString(),
                 QStringLiteral("List every change above 5%."));
        // Activation sends the status alone and so cannot change the pipeline that was just
        // checked.
        QCOMPARE(bodyOf(patches.at(1)), (QJsonObject{{"status", "active"}}));
        QCOMPARE(patches.at(0).path, patches.at(1).path);
        // One check for each commit: the first refused, the second passed.
        QCOMPARE(standIn->server.requests("POST", patches.at(0).path + "/dry-run").size(), size_t(2));
    }

    // The published worker: unpublished first, saved, its check unavailable once (the error
    // keeps it private); the retry does not unpublish again and publishes it last.
    void editsThePublishedWorker()
    {
        auto model = builder(*standIn->client, standUpNotes);
        runTask(model->loadForEdit());
        QString notice;
        model->setOnFinished([&notice](const QString& text) { notice = text; });
        // The list ends with the check because that check fails; neither activation nor publishing
        // is reached.
        QCOMPARE(phasesOf(*model), (QStringList{"Removing the current Marketplace version", "Saving the pipeline",
                                                      "Dry-run check"}));
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("The pipeline check is briefly unavailable. Try "
                                                                        "again. The saved workflow remains private.")));
        // The version was withdrawn before the check failed, and the model records that at once.
        // This is why the retry's phases begin with the save.
        QVERIFY(!model->marketplaceWasAvailable());
        QCOMPARE(phasesOf(*model),
                 (QStringList{"Saving the pipeline", "Dry-run check", "Activating", "Publishing to Marketplace"}));
        QCOMPARE(notice, QStringLiteral("\u2068Stand-up notes\u2069 is ready and available in the Marketplace."));
        const auto offered =
            standIn->server.requests("PATCH", agentsPath + "/" + standUpNotes.toStdString() + "/workflow-marketplace");
        // Two commits, but one withdrawal and one offer: the first commit sent the false, the
        // retry the true.
        QCOMPARE(offered.size(), size_t(2));
        QCOMPARE(bodyOf(offered.at(0)), (QJsonObject{{"available", false}}));
        QCOMPARE(bodyOf(offered.at(1)), (QJsonObject{{"available", true}}));
        // An edited worker is saved with the status active, unlike a new one, which stays a draft
        // until its check has passed.
        QCOMPARE(bodyOf(standIn->server.requests("PATCH", agentsPath + "/" + standUpNotes.toStdString()).front())
                     .value(u"status")
                     .toString(),
                 QStringLiteral("active"));
    }

    // An installed copy is never published, whatever the owner asked.
    void aLockedCopyIsNotPublished()
    {
        auto model = builder(*standIn->client, meetingPrep);
        runTask(model->loadForEdit());
        // Loading a locked copy leaves this choice off, so it is switched on here to show that the
        // commit disregards it.
        model->setMarketplaceAvailable(true);
        QString notice;
        model->setOnFinished([&notice](const QString& text) { notice = text; });
        QCOMPARE(phasesOf(*model), (QStringList{"Saving the pipeline", "Dry-run check", "Activating", "Scheduling"}));
        QCOMPARE(notice, QStringLiteral("\u2068Meeting prep\u2069 is ready to run."));
        QVERIFY(standIn->server.requests("PATCH", agentsPath + "/" + meetingPrep.toStdString() + "/workflow-marketplace")
                    .empty());
    }

    // What a failed commit shows, by where it failed.
    void commitFailures_data()
    {
        // An empty id means a new worker, built from a brief; otherwise that worker is loaded for
        // editing. In the reply columns an empty text leaves the route unscripted, and 500 in the
        // create column stands for a refused request.
        QTest::addColumn<QString>("editing");
        QTest::addColumn<std::string>("createReply");
        QTest::addColumn<std::string>("dryRunReply");
        QTest::addColumn<QString>("error");
        // Added to an error when the worker already exists on the service. The two create failures
        // come without it, since no id was received; a refused save of an edited worker has it.
        const QString suffix = WorkerBuilderModel::privateSuffix;
        QTest::newRow("create without an id") << QString() << std::string(R"({"ok": true})") << std::string()
                                              << "Worker save did not return an id.";
        QTest::newRow("create refused") << QString() << std::string("500") << std::string() << "Try later";
        // The new id is found inside an agent object here and at the top level in the next row.
        // The reply to the check has no ok field, and an error count of zero does not make up for
        // that.
        QTest::newRow("check without ok") << QString() << std::string(R"({"agent": {"id": "a1"}})")
                                          << std::string(R"({"error_count": 0})")
                                          << "The pipeline check did not pass. Refine it and try again." + suffix;
        QTest::newRow("check not passed") << QString() << std::string(R"({"id": "a1"})") << std::string(R"({"ok": false})")
                                          << "The pipeline check did not pass. Refine it and try again." + suffix;
        QTest::newRow("edited, save refused") << QStringLiteral("w1") << std::string() << std::string()
                                              << "Try later" + suffix;
    }
    void commitFailures()
    {
        QFETCH(QString, editing);
        QFETCH(std::string, createReply);
        QFETCH(std::string, dryRunReply);
        QFETCH(QString, error);
        LocalServer& server = loopback->server;
        // Serves both paths: as the generated draft for a new worker and as the loaded detail for
        // an edited one.
        const std::string draft = R"({"mode": "ready", "name": "W", "playbook": [{"type": "llm", "prompt": "p"}]})";
        std::unique_ptr<WorkerBuilderModel> model;
        if (editing.isEmpty()) {
            server.script("POST", generatePath, {200, draft});
            model = builder(*loopback->client);
            model->setPromptDraft(QStringLiteral("Watch the shops' prices."));
            runTask(model->startBuild());
        } else {
            server.script("GET", agentsPath + "/w1", {200, draft});
            server.script("PATCH", agentsPath + "/w1", {500, errorBody("Try later")});
            model = builder(*loopback->client, editing);
            runTask(model->loadForEdit());
        }
        if (createReply == "500")
            server.script("POST", agentsPath, {500, errorBody("Try later")});
        else if (!createReply.empty())
            server.script("POST", agentsPath, {201, createReply});
        if (!dryRunReply.empty())
            server.script("POST", agentsPath + "/a1/dry-run", {200, dryRunReply});
        runTask(model->commit());
        QCOMPARE(model->stage(), WorkerBuilderModel::Stage::review);
        // A failed commit also clears the time at which its stage began.
        QVERIFY(!model->stageStartedAt());
        QCOMPARE(model->error().value_or(QString()), error);
        QVERIFY(!model->isBusy());
        QVERIFY(server.requests("PATCH", agentsPath + "/a1").empty()); // nothing activated
    }

    void commitChecks()
    {
        auto model = built();
        // A space and a tab, so the name is empty once trimmed.
        model->setName(QStringLiteral(" 	"));
        runTask(model->commit());
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("The worker needs a name and at least one step.")));
        // The name has to be valid again, or the commit would stop at the first check and never
        // look at the arguments.
        model->setName(QStringLiteral("Watcher"));
        WorkerStepDraft tool = model->steps().at(2);
        tool.argsJSON = QStringLiteral("[1]");
        model->setStep(2, tool);
        runTask(model->commit());
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("Step \u201CSend the summary\u201D: args must be a JSON object.")));
        QVERIFY(standIn->server.requests("POST", agentsPath).empty());
    }

    // Let go while it saves (its sheet's window closed), the model finishes the save, then
    // goes; before that, it stays.
    void aReleasedModelFinishesItsSave()
    {
        // The smart pointer gives up ownership here, so from now on the model has to delete
        // itself. That is what the call to its own release() below sets up.
        auto* model = built().release();
        // A QPointer turns null when its object is deleted, so the test can watch for that without
        // touching a dangling pointer.
        QPointer<WorkerBuilderModel> watched(model);
        // Starts with a text, because an empty value is what the signal reports for success.
        // Otherwise a signal that never came would look like a successful save.
        std::optional<QString> ended = QStringLiteral("not yet");
        connect(model, &WorkerBuilderModel::commitEnded, this, [&ended](const std::optional<QString>& failure) { ended = failure; });
        auto committing = model->commit();
        QVERIFY(model->isCommitting());
        model->release();
        QTRY_VERIFY(committing.isReady());
        QCOMPARE(ended, std::nullopt);
        // The deletion may follow the end of the task by a turn of the event loop, so it is waited
        // for.
        QTRY_VERIFY(!watched);
        QCOMPARE(standIn->server.requests("POST", agentsPath).size(), size_t(1));
    }

    void stepOperations()
    {
        auto model = built();
        model->setType(0, QStringLiteral("tool")); // "Open the shops" is the owner's own name
        QCOMPARE(model->steps().at(0).name, QStringLiteral("Open the shops"));
        model->addLlmStep();
        QCOMPARE(model->steps().last().name, QStringLiteral("Reason over results"));
        // The name was still the default for its old type, so it changes along with the type; a
        // name of the owner's own, as in step 0, does not.
        model->setType(3, QStringLiteral("browse"));
        QCOMPARE(model->steps().last().name, QStringLiteral("Collect source"));
        // A type the model does not know falls back to llm.
        model->setType(3, QStringLiteral("video"));
        QCOMPARE(model->steps().last().type, QStringLiteral("llm"));
        // The id stays with a step when it moves, so it shows where the step went.
        const QUuid first = model->steps().first().id;
        // The second argument asks for a move up when true and down when false. The first step
        // cannot go higher, so this call changes nothing.
        model->move(0, true);
        QCOMPARE(model->steps().first().id, first);
        model->move(0, false);
        QCOMPARE(model->steps().at(1).id, first);
        model->selectRevisionStep(1);
        model->remove(1);
        // Removing the step that a revision was aimed at clears the target, so that it does not
        // pass to the step that takes its place.
        QVERIFY(!model->revisionStepId());
        while (model->steps().size() > 1)
            model->remove(0);
        // The last remaining step cannot be removed: the call is ignored and the worker keeps one
        // step.
        model->remove(0);
        QCOMPARE(model->steps().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestWorkerBuilderModel)
#include "tst_WorkerBuilderModel.moc"
