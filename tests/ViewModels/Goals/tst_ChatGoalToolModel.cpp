// The goal tool's set-up dialogue: what each reply status does to the model, what is sent
// for an objective, which submissions send nothing, and a failed step that a retry picks
// up again.

#include "App/Shell/GoalsWiring.h"
#include "HeldReply.h"
#include "TestSupport.h"
#include "ViewModels/Goals/ChatGoalToolModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

namespace {

// These paths name the agent that init() gives the model as its scope, so the two have to change
// together.
const std::string base = "/api/v2/custom-agents/ada/goals";
const std::string autoStartPath = base + "/auto-start";

QJsonObject bodyOf(const RecordedRequest& r)
{
    // Anything that is not a JSON object, an empty body included, comes back as an empty object,
    // and a missing field then reads as an empty string.
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object();
}

} // namespace

Q_DECLARE_METATYPE(ChatGoalToolModel::Question)

class tst_ChatGoalToolModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Works through the client inside f, so it has to go before f does; cleanup() keeps that
    // order.
    std::unique_ptr<ChatGoalToolModel> model;

    // Counts POSTs to any path, so a step sent to an unexpected address is noticed as well.
    // Loading the list is a GET and is left out.
    size_t sent() const
    {
        size_t n = 0;
        for (const RecordedRequest& r : f->server.requests())
            if (r.method == "POST")
                ++n;
        return n;
    }
    // A question waits for the dialogue "rq 1".
    void askQuestion()
    {
        // Goes straight into apply(), so no request is made and the set-up's clock stays unset;
        // sendsNothing() depends on both. The space in the id makes the encoding of the path
        // visible in failedStepThenRetry().
        model->apply(GoalAutoStartResponse::fromJson(QJsonObject{
            {QStringLiteral("status"), QStringLiteral("setup_required")}, {QStringLiteral("request_id"), QStringLiteral("rq 1")}}));
        QCOMPARE(model->mode(), ChatGoalToolModel::Mode::Question);
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        // One goal to load, which apply() later finds as the single row after a start.
        f->server.script("GET", base, {200, "{\"goals\": [{\"id\": \"g1\", \"objective\": \"Ship v2\"}]}"});
        model = std::make_unique<ChatGoalToolModel>(GoalScope::agent(QStringLiteral("ada")), chatGoalServices(*f->client));
    }
    void cleanup()
    {
        // The model ends first, while the client it sends through still exists. Resetting f first
        // would pull the client away from requests still under way.
        endAndDrain(model);
        f.reset();
    }

    void apply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // Modes travel as int, so that the column needs no metatype declaration for the enum.
        QTest::addColumn<int>("mode");
        QTest::addColumn<ChatGoalToolModel::Question>("question");
        QTest::addColumn<QString>("doneObjective");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("error");
        using Q = ChatGoalToolModel::Question;
        const int list = int(ChatGoalToolModel::Mode::List);
        const int question = int(ChatGoalToolModel::Mode::Question);
        const int done = int(ChatGoalToolModel::Mode::Done);
        QTest::newRow("started with the goal's objective")
            << QByteArray(R"({"status": "started", "goal": {"id": "g9", "objective": "Ship v2"}})") << done << Q{}
            << "Ship v2" << "Goal started: \u201cShip v2\u201d" << "";
        // The reply names no goal, so the draft set in apply() stands in for it exactly as typed,
        // its blanks and line break included, in the notice too.
        QTest::newRow("started without a goal: the typed objective, untrimmed")
            << QByteArray(R"({"status": "started"})") << done << Q{} << "  Grow sales\n"
            << "Goal started: \u201c  Grow sales\n\u201d" << "";
        // Of the seven options two are blank, and Revenue keeps its line break because only spaces
        // and tabs are trimmed. Blanks go before the limit of four applies: cutting first would
        // leave Leads and Revenue alone. Sign-ups is the fifth usable one and falls away.
        QTest::newRow("clarifying: options trimmed of spaces and tabs, blanks dropped, four kept")
            << QByteArray(R"({"status": "clarification_required", "request_id": "r1", "question": "Which metric?",
                             "step": 2, "total_steps": 4,
                             "options": [" Leads\t", "  ", "Revenue\n", "", "Calls", "Demos", "Sign-ups"]})")
            << question << Q{QStringLiteral("Which metric?"), 2, 4, {"Leads", "Revenue\n", "Calls", "Demos"}} << ""
            << "" << "";
        // The status decides about options: those in this reply are ignored, as they are in the
        // next row. The question, the step and the total all take their defaults.
        QTest::newRow("setup required: no options, the default question at step 1 of 3")
            << QByteArray(R"({"status": "setup_required", "options": ["Leads", "Revenue"]})") << question
            << Q{QStringLiteral("Add one more detail to start."), 1, 3, {}} << "" << "" << "";
        // The step comes from the reply, while the missing total falls back to 3.
        QTest::newRow("clarification exhausted: no options")
            << QByteArray(R"({"status": "clarification_exhausted", "question": "Last detail?", "step": 3,
                             "options": ["Leads"]})")
            << question << Q{QStringLiteral("Last detail?"), 3, 3, {}} << "" << "" << "";
        // Statuses are matched by case, so this one is treated as a failure. The text shown is the
        // error, else the message, else a fixed sentence, as this row and the next two show.
        QTest::newRow("a capital S is another word: its error")
            << QByteArray(R"({"status": "Started", "error": "Quota reached", "message": "Try later"})") << list << Q{}
            << "" << "" << "Quota reached";
        QTest::newRow("failed: the message when there is no error")
            << QByteArray(R"({"status": "failed", "message": "The goal could not be planned"})") << list << Q{} << ""
            << "" << "The goal could not be planned";
        QTest::newRow("no status and no text: the fixed text")
            << QByteArray(R"({})") << list << Q{} << "" << "" << "Could not interpret this goal.";
    }
    void apply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, mode);
        QFETCH(ChatGoalToolModel::Question, question);
        QFETCH(QString, doneObjective);
        QFETCH(QString, notice);
        QFETCH(QString, error);
        // Both drafts are filled beforehand, so that what each mode clears or keeps can be seen.
        model->setObjectiveDraft(QStringLiteral("  Grow sales\n"));
        model->setAnswerDraft(QStringLiteral("weekly"));
        model->apply(GoalAutoStartResponse::fromJson(QJsonDocument::fromJson(reply).object()));

        QCOMPARE(int(model->mode()), mode);
        QCOMPARE(model->notice().value_or(QString()), notice);
        QCOMPARE(model->error().value_or(QString()), error);
        if (mode == int(ChatGoalToolModel::Mode::Question)) {
            QCOMPARE(model->question(), question);
            // The old answer belonged to the question before and must not be offered for the new
            // one; the objective stays, as the set-up is not over.
            QCOMPARE(model->answerDraft(), QString());
            QCOMPARE(model->objectiveDraft(), QStringLiteral("  Grow sales\n"));
        } else if (mode == int(ChatGoalToolModel::Mode::Done)) {
            QCOMPARE(model->doneObjective(), doneObjective);
            QCOMPARE(model->objectiveDraft(), QString());
            QCOMPARE(model->answerDraft(), QString());
            // A started goal closes the dialogue, so a later answer or retry has nothing left to
            // refer to.
            QVERIFY(!model->hasDialogue());
            // The list is loaded again on its own.
            QTRY_VERIFY(model->isLoaded());
            QCOMPARE(model->rows().size(), 1);
        } else {
            // A failed start keeps everything typed, so the user can submit it again.
            QCOMPARE(model->objectiveDraft(), QStringLiteral("  Grow sales\n"));
            QCOMPARE(model->answerDraft(), QStringLiteral("weekly"));
        }
    }

    // An objective goes out trimmed with the system's time zone and a new UUID each time;
    // the first submission starts the set-up's clock and later ones keep it.
    void objectiveRequest()
    {
        f->server.script("POST", autoStartPath, {200, R"({"status": "setup_required", "request_id": "r1"})"});
        model->setObjectiveDraft(QStringLiteral("\n  Grow sales \t"));
        runTask(model->submitObjective());
        QCOMPARE(model->mode(), ChatGoalToolModel::Mode::Question);
        const std::optional<QDateTime> started = model->flowStartedAt();
        QVERIFY(started);
        // The busy flag and its start time are cleared together once the step is over; the
        // set-up's own clock runs on.
        QVERIFY(!model->busy());
        QVERIFY(!model->busyStartedAt());
        // The question on show does not block another objective, and the draft kept from before
        // goes out a second time.
        runTask(model->submitObjective());

        const auto posts = f->server.requests("POST", autoStartPath);
        QCOMPARE(posts.size(), size_t(2));
        const QJsonObject first = bodyOf(posts[0]);
        QCOMPARE(first.value(QLatin1String("objective")).toString(), QStringLiteral("Grow sales"));
        QCOMPARE(first.value(QLatin1String("timezone")).toString(), QString::fromUtf8(QTimeZone::systemTimeZoneId()));
        // Lower-case and without braces, whereas QUuid::toString() adds braces by default.
        const QRegularExpression uuid(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
        const QString id = first.value(QLatin1String("client_request_id")).toString();
        QVERIFY2(uuid.match(id).hasMatch(), qPrintable(id));
        QVERIFY(bodyOf(posts[1]).value(QLatin1String("client_request_id")).toString() != id);
        // Compared with the value taken after the first submission, so a clock restarted by the
        // second would show.
        QCOMPARE(model->flowStartedAt(), started);

        // A new set-up starts a new clock.
        model->startCreate();
        // The clock is merely cleared here; it runs again from the next submission that is sent.
        QVERIFY(!model->flowStartedAt());
    }

    // Submissions that send nothing and change nothing.
    void sendsNothing_data()
    {
        QTest::addColumn<QString>("objective");
        QTest::addColumn<bool>("question");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("objectiveStep");
        QTest::newRow("an objective of blanks and line breaks") << " \n\t " << false << "" << true;
        // Without a dialogue there is no request id, and so no path an answer could go to.
        QTest::newRow("an answer without a dialogue") << "" << false << "Leads" << false;
        QTest::newRow("an empty answer") << "" << true << " \n" << false;
    }
    void sendsNothing()
    {
        QFETCH(QString, objective);
        QFETCH(bool, question);
        QFETCH(QString, answer);
        QFETCH(bool, objectiveStep);
        if (question)
            askQuestion();
        const ChatGoalToolModel::Mode before = model->mode();
        model->setObjectiveDraft(objective);
        model->setAnswerDraft(answer);
        runTask(objectiveStep ? model->submitObjective() : model->submitAnswer());
        // With no dialogue and nothing sent before, a retry has nothing to repeat. It is left out
        // when a question waits, because it would resume that dialogue and send a request.
        if (!question)
            runTask(model->retry());
        QCOMPARE(sent(), size_t(0));
        QCOMPARE(model->mode(), before);
        // A submission that is turned away must not start the clock, or the time shown would cover
        // a set-up that never began.
        QVERIFY(!model->flowStartedAt());
    }

    // While one step is on its way, every other submission returns at once.
    void oneStepAtATime()
    {
        // The handler gets a copy, yet release() on this object ends the wait there, so the copies
        // share one state.
        HeldReply held;
        f->server.handle("POST", autoStartPath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"status": "clarification_required", "request_id": "r1", "question": "Q?"})",
                            "application/json");
        });
        model->setObjectiveDraft(QStringLiteral("Grow sales"));
        // The coroutine runs at the call up to its first suspension, and busy has to be set by
        // then; the checks below run before the event loop does.
        auto first = model->submitObjective();
        QVERIFY(model->busy());
        QVERIFY(model->busyStartedAt());
        // Has to finish while the reply is still held. If it waited for the first step, the test
        // would never reach release().
        runTask(model->submitObjective());
        held.release();
        runTask(std::move(first));
        QCOMPARE(f->server.requests("POST", autoStartPath).size(), size_t(1));
        QVERIFY(!model->busy());
        QCOMPARE(model->question().text, QStringLiteral("Q?"));
    }

    // A failed answer keeps the question, the typed answer and the dialogue, so a retry
    // asks the service to pick it up again; the answer goes to the dialogue's path.
    void failedStepThenRetry()
    {
        askQuestion();
        // The server matches decoded paths, so the script is registered with a plain space; the
        // raw target checked below carries it as %20.
        const std::string answerPath = autoStartPath + "/rq 1/answer";
        const std::string resumePath = autoStartPath + "/rq 1/resume";
        f->server.script("POST", answerPath, {502, "{\"error\": \"Planner unavailable\"}"});
        model->setAnswerDraft(QStringLiteral("  Leads  "));
        runTask(model->submitAnswer());
        // The text comes from the reply's body, not from the 502 status.
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("Planner unavailable")));
        QCOMPARE(model->mode(), ChatGoalToolModel::Mode::Question);
        QCOMPARE(model->answerDraft(), QStringLiteral("  Leads  "));
        QVERIFY(!model->busy());
        const auto answers = f->server.requests("POST", answerPath);
        QCOMPARE(answers.size(), size_t(1));
        QCOMPARE(answers[0].target, autoStartPath + "/rq%201/answer");
        // Only the copy that is sent is trimmed; the draft checked above keeps its blanks.
        QCOMPARE(bodyOf(answers[0]).value(QLatin1String("answer")).toString(), QStringLiteral("Leads"));

        f->server.script("POST", resumePath,
                         {200, R"({"status": "clarification_required", "question": "Which metric?", "step": 2})"});
        // After a failed answer the retry calls the resume path and does not send the answer a
        // second time.
        runTask(model->retry());
        QVERIFY(!model->error());
        QCOMPARE(model->question().text, QStringLiteral("Which metric?"));
        const auto resumes = f->server.requests("POST", resumePath);
        QCOMPARE(resumes.size(), size_t(1));
        // No fields are sent. An empty body would compare equal here too, as bodyOf() turns it
        // into an empty object.
        QCOMPARE(bodyOf(resumes[0]), QJsonObject());
        // The reply named no new dialogue: the old one goes on.
        QVERIFY(model->hasDialogue());
    }

    // The sheet's done step hands back to the list; in any other mode it changes nothing.
    void finishDone()
    {
        model->startCreate(QStringLiteral("Grow sales"));
        // Called too early, in Create mode, to show that the set-up under way is not thrown away.
        model->finishDone();
        QCOMPARE(model->mode(), ChatGoalToolModel::Mode::Create);
        model->apply(GoalAutoStartResponse::fromJson(QJsonObject{{QStringLiteral("status"), QStringLiteral("started")}}));
        model->finishDone();
        QCOMPARE(model->mode(), ChatGoalToolModel::Mode::List);
        QVERIFY(!model->flowStartedAt());
        // The started reply set off a reload of the list, and this waits for it to arrive.
        QTRY_VERIFY(model->isLoaded());
    }
};

// Runs without a GUI application: the model is driven through its methods, and the event loop
// serves the requests.
QTEST_GUILESS_MAIN(tst_ChatGoalToolModel)
#include "tst_ChatGoalToolModel.moc"
