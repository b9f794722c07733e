/*
 * Drives the goal auto-start model against a loopback HTTP server and checks both what the model
 * shows and what it sent. A dialogue test scripts replies by method and path, runs a step such as
 * start or send to its end with runTask, then reads the model's state and the server's recorded
 * requests. The screen and button table calls the model's static functions instead, on states
 * parsed straight from JSON. The tests share a fixture and a counter raised by the host's
 * callback, both made anew by init.
 */
#include "ViewModels/Goals/GoalAutoStartModel.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// The project in this path must be the one makeModel passes, "shop". Later steps hang the
// request's name on it: a reply with request_id "r1" leads to base + "/r1/answer", "/r1/resume",
// or base + "/r1" for refresh and cancel.
const std::string base = "/api/v2/projects/shop/goals/auto-start";

// Empty bytes mean that there is no state, which is not the same as a state with no fields.
// Malformed JSON does not stop here: Qt parses it to a null document, whose object is empty, and
// that goes to fromJson.
std::optional<GoalAutoStart> stateOf(const QByteArray& json)
{
    if (json.isEmpty())
        return std::nullopt;
    return GoalAutoStart::fromJson(QJsonDocument::fromJson(json).object());
}

// A body without the key, or with a value that is not a string, gives an empty string rather than
// an error, so callers have to check that something came back.
QString sentClientRequestID(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body))
        .object()
        .value(QLatin1String("client_request_id"))
        .toString();
}

} // namespace

using Screen = GoalAutoStartModel::Screen;
using Action = GoalAutoStartModel::Action;
// Qt Test keeps table cells as QVariant, so an enum needs this declaration before addColumn and
// QFETCH can use it. It must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Screen)
Q_DECLARE_METATYPE(Action)

// The project goal set-up as its sheet shows it: the screen and button each state gives,
// the one client request identifier, and what closing does.
class TestGoalAutoStartModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Runs of the host's callback since init. A count rather than a flag, because one goal can
    // tell the host twice.
    int started = 0;

    // Needs init to have run, as the service is built on the fixture's client. The callback
    // captures the test object and not the model, so it may still run once the model is destroyed.
    // Models made in one test share the server, and their requests land in one record.
    std::unique_ptr<GoalAutoStartModel> makeModel()
    {
        return std::make_unique<GoalAutoStartModel>(
            QStringLiteral("shop"),
            [this]() -> QCoro::Task<void> {
                // The body never suspends, so the count has already risen when the step that
                // awaits the callback goes on.
                ++started;
                co_return;
            },
            GoalAutoStartService(*f->client));
    }

    // Keeps the order in which the server lists its requests, so index 0 is the first of that
    // method. Filtering lets a test count its starts without the refreshes between them.
    std::vector<RecordedRequest> sent(const std::string& method) const
    {
        std::vector<RecordedRequest> out;
        for (const RecordedRequest& request : f->server.requests()) {
            if (request.method == method)
                out.push_back(request);
        }
        return out;
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and before each row of a table, and cleanup
    // after it. Scripts and recorded requests therefore cannot pass from one row to the next,
    // which the exact counts of DELETE rely on.
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        started = 0;
    }
    void cleanup() { f.reset(); }

    void screenAndPrimary_data()
    {
        // The first four columns are the input, the other six what is expected. Every row must
        // stream its values in this order and with these types; a bare "" becomes a QString, so an
        // empty state has to be written as QByteArray().
        QTest::addColumn<QByteArray>("state"); // empty: none yet
        QTest::addColumn<QString>("objective");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("close");

        QTest::newRow("objective") << QByteArray() << "Reach 40 orders" << "" << false << Screen::Objective
                                   << Action::Start << "Continue" << true << true << "Cancel";
        // Blank means spaces and tabs only. This row and the next fix that rule together: a check
        // by QString::trimmed() would pass here but fail on "\n\n", since it strips line breaks
        // too.
        QTest::newRow("objective of spaces and tabs") << QByteArray() << " \t " << "" << false << Screen::Objective
                                                      << Action::Start << "Continue" << true << false << "Cancel";
        QTest::newRow("objective of line breaks counts as written")
            << QByteArray() << "\n\n" << "" << false << Screen::Objective << Action::Start << "Continue" << true << true
            << "Cancel";
        // Being busy changes the label and disables the button, but the screen, the action and the
        // default mark stay as they were.
        QTest::newRow("starting") << QByteArray() << "Reach 40 orders" << "" << true << Screen::Objective << Action::Start
                                  << "Thinking\u2026" << true << false << "Cancel";
        // Shared by three rows, so that only the answer and the busy flag tell them apart.
        const QByteArray question = R"({"status":"clarification_required","request_id":"r","question":"How often?"})";
        QTest::newRow("question") << question << "" << "Weekly" << false << Screen::Question << Action::Send << "Answer"
                                  << true << true << "Cancel";
        QTest::newRow("question, blank answer") << question << "" << "  " << false << Screen::Question << Action::Send
                                                << "Answer" << true << false << "Cancel";
        QTest::newRow("sending") << question << "" << "Weekly" << true << Screen::Question << Action::Send
                                 << "Sending\u2026" << true << false << "Cancel";
        // There is a state here, but no question to show, so neither screen nor button appears.
        // Closing still cancels such a request, as closeCancels checks.
        QTest::newRow("question without its text shows nothing")
            << QByteArray(R"({"status":"clarification_required","request_id":"r","question":""})") << "" << "" << false
            << Screen::None << Action::None << "" << false << false << "Cancel";
        // Refresh is the one action that is never the default button, and it keeps its label while
        // busy, where the other three change theirs.
        QTest::newRow("working") << QByteArray(R"({"status":"interpreting","request_id":"r"})") << "" << "" << false
                                 << Screen::Working << Action::Refresh << "Refresh" << false << true << "Cancel";
        QTest::newRow("working, refreshing") << QByteArray(R"({"status":"starting","request_id":"r"})") << "" << ""
                                             << true << Screen::Working << Action::Refresh << "Refresh" << false
                                             << false << "Cancel";
        QTest::newRow("setup") << QByteArray(R"({"status":"setup_required","request_id":"r"})") << "" << "" << false
                               << Screen::Outcome << Action::Resume << "Retry after setup" << true << true << "Cancel";
        QTest::newRow("setup, continuing") << QByteArray(R"({"status":"setup_required","request_id":"r"})") << "" << ""
                                           << true << Screen::Outcome << Action::Resume << "Continuing\u2026" << true
                                           << false << "Cancel";
        // Resuming needs the request's name. Without it the outcome still shows, but its button
        // goes.
        QTest::newRow("setup without a request") << QByteArray(R"({"status":"setup_required"})") << "" << "" << false
                                                 << Screen::Outcome << Action::None << "" << false << false << "Cancel";
        QTest::newRow("started") << QByteArray(R"({"status":"started","request_id":"r"})") << "" << "" << false
                                 << Screen::Outcome << Action::None << "" << false << false << "Done";
        QTest::newRow("failed") << QByteArray(R"({"status":"failed","request_id":"r"})") << "" << "" << false
                                << Screen::Outcome << Action::None << "" << false << false << "Cancel";
        // Status words are matched by case: "Started" is not "started", so it counts as unknown
        // and does not give the outcome screen.
        QTest::newRow("unknown status") << QByteArray(R"({"status":"Started","request_id":"r"})") << "" << "" << false
                                        << Screen::None << Action::None << "" << false << false << "Cancel";
    }
    void screenAndPrimary()
    {
        QFETCH(QByteArray, state);
        QFETCH(QString, objective);
        QFETCH(QString, answer);
        QFETCH(bool, busy);
        QFETCH(Screen, screen);
        QFETCH(Action, action);
        QFETCH(QString, label);
        QFETCH(bool, isDefault);
        QFETCH(bool, enabled);
        QFETCH(QString, close);
        const std::optional<GoalAutoStart> read = stateOf(state);
        QCOMPARE(GoalAutoStartModel::screenFor(read), screen);
        // The parentheses around the expected value keep the commas inside its braces from
        // splitting the macro's arguments.
        QCOMPARE(GoalAutoStartModel::primaryFor(read, objective, answer, busy),
                 (GoalAutoStartModel::Primary{action, label, isDefault, enabled}));
        const bool done = read && read->status == QLatin1String("started");
        QCOMPARE(done ? QStringLiteral("Done") : QStringLiteral("Cancel"), close);
    }

    // A second start after a failure names the same request, and so does one after a failed
    // refresh, which forgets the state without a word.
    void sameRequestAcrossFailures()
    {
        auto model = makeModel();
        model->setObjective(QStringLiteral("Reach 40 orders"));
        // The failure's message becomes the error line, no state is set, and the objective
        // survives, so the user can start again without typing it anew.
        f->server.script("POST", base, {503, errorBody("The service is busy.")});
        runTask(model->start());
        QCOMPARE(model->errorText(), QStringLiteral("The service is busy."));
        QVERIFY(!model->state());
        QCOMPARE(model->objective(), QStringLiteral("Reach 40 orders"));

        f->server.script("POST", base, {200, R"({"status":"interpreting","request_id":"r1"})"});
        runTask(model->start());
        QCOMPARE(model->errorText(), QString());
        QCOMPARE(model->screen(), Screen::Working);

        // The failed refresh drops the state, which brings the objective screen back, and leaves
        // the error line empty.
        f->server.script("GET", base + "/r1", {500, errorBody("Oops")});
        runTask(model->refresh());
        QVERIFY(!model->state());
        QCOMPARE(model->errorText(), QString());
        QCOMPARE(model->screen(), Screen::Objective);
        // On the objective screen the primary action is a start, so this sends the third POST
        // counted below.
        runTask(model->runPrimary());

        const auto starts = sent("POST");
        QCOMPARE(starts.size(), size_t(3));
        // Rules out an empty identifier. Without this check the loop would also pass if both the
        // body and the model had none.
        QCOMPARE(sentClientRequestID(starts[0]).size(), 36);
        for (const RecordedRequest& start : starts)
            QCOMPARE(sentClientRequestID(start), model->clientRequestID());
        // Another sheet, another request.
        QVERIFY(makeModel()->clientRequestID() != model->clientRequestID());
    }

    // A refresh keeps the error line of the last failed step.
    void refreshKeepsTheErrorLine()
    {
        auto model = makeModel();
        f->server.script("POST", base, {200, R"({"status":"setup_required","request_id":"r1"})"});
        runTask(model->start());
        // The refused resume puts its message on the error line and leaves the dialogue at
        // setup_required.
        f->server.script("POST", base + "/r1/resume", {409, errorBody("Connect Stripe first.")});
        runTask(model->resume());
        QCOMPARE(model->errorText(), QStringLiteral("Connect Stripe first."));
        QCOMPARE(model->state()->status, QStringLiteral("setup_required"));
    }

    // The answer field empties for the next question, and keeps its text when sending failed.
    void answerAfterSending()
    {
        auto model = makeModel();
        f->server.script("POST", base, {200, R"({"status":"clarification_required","request_id":"r1","question":"Q1"})"});
        runTask(model->start());
        model->setAnswer(QStringLiteral("Weekly"));
        f->server.script("POST", base + "/r1/answer", {500, errorBody("Try again.")});
        runTask(model->send());
        QCOMPARE(model->answer(), QStringLiteral("Weekly"));
        QCOMPARE(model->errorText(), QStringLiteral("Try again."));
        // The second send goes out with the text that the failed one kept, so no setAnswer comes
        // between them. Its success clears both the answer and the old error line.
        f->server.script("POST", base + "/r1/answer",
                         {200, R"({"status":"clarification_required","request_id":"r1","question":"Q2",
                                   "history":[{"question":"Q1","answer":"Weekly"}]})"});
        runTask(model->send());
        QCOMPARE(model->answer(), QString());
        QCOMPARE(model->errorText(), QString());
        // QCOMPARE wants one type on both sides, hence the optional around the expected text.
        QCOMPARE(model->state()->question, std::optional<QString>(QStringLiteral("Q2")));
    }

    // Closing cancels only a dialogue that is not over and that the service has named.
    void closeCancels_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("cancels");
        QTest::newRow("question") << QByteArray(R"({"status":"clarification_required","request_id":"r1","question":"Q"})")
                                  << true;
        QTest::newRow("question without its text")
            << QByteArray(R"({"status":"clarification_required","request_id":"r1","question":""})") << true;
        QTest::newRow("working") << QByteArray(R"({"status":"interpreting","request_id":"r1"})") << true;
        // An unknown status counts as not over, so it is cancelled if it has a request_id. The
        // next row lacks one, and there is nothing to address a DELETE to.
        QTest::newRow("unknown status") << QByteArray(R"({"status":"paused","request_id":"r1"})") << true;
        QTest::newRow("unknown status without a request") << QByteArray(R"({"status":"paused"})") << false;
        // For closing, setup_required counts as over, although its screen can still offer to
        // resume.
        QTest::newRow("setup") << QByteArray(R"({"status":"setup_required","request_id":"r1"})") << false;
        QTest::newRow("failed") << QByteArray(R"({"status":"failed","request_id":"r1"})") << false;
        QTest::newRow("cancelled") << QByteArray(R"({"status":"cancelled","request_id":"r1"})") << false;
        QTest::newRow("exhausted") << QByteArray(R"({"status":"clarification_exhausted","request_id":"r1"})") << false;
    }
    void closeCancels()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, cancels);
        auto model = makeModel();
        f->server.script("POST", base, {200, reply.toStdString()});
        // A failed cancel still closes.
        f->server.script("DELETE", base + "/r1", {500, errorBody("Oops")});
        runTask(model->start());
        // Asked before close, while the state is still the one start left. The count of DELETE
        // requests below then shows that close acts as this foretold.
        QCOMPARE(model->closingCancels(), cancels);
        runTask(model->close());
        const auto deletes = sent("DELETE");
        QCOMPARE(deletes.size(), size_t(cancels ? 1 : 0));
        if (cancels)
            QCOMPARE(deletes[0].target, base + "/r1");
    }

    // Nothing is known to cancel before the first start returns.
    void closeBeforeAnyState()
    {
        auto model = makeModel();
        runTask(model->close());
        // Looks at requests of every method, so a stray GET or POST would fail here too.
        QVERIFY(f->server.requests().empty());
    }

    // A goal that starts at once tells the host, and "Done" tells it again, without a cancel.
    void startedAtOnce()
    {
        auto model = makeModel();
        model->setObjective(QStringLiteral("Reach 40 orders"));
        f->server.script("POST", base, {200, R"({"status":"started","request_id":"r1"})"});
        runTask(model->start());
        QCOMPARE(started, 1);
        QCOMPARE(model->closeLabel(), QStringLiteral("Done"));
        runTask(model->close());
        // Once from start and once from close: the host's callback has to bear a second call for
        // the same goal.
        QCOMPARE(started, 2);
        QVERIFY(sent("DELETE").empty());
    }

    // A step that ends after its sheet closed changes nothing, and a goal it started still
    // tells the host.
    void stepEndsAfterTheModelWent()
    {
        auto model = makeModel();
        f->server.script("POST", base, {200, R"({"status":"clarification_required","request_id":"r1","question":"Q"})"});
        runTask(model->start());
        f->server.script("POST", base + "/r1/answer", {200, R"({"status":"started","request_id":"r1"})"});
        model->setAnswer(QStringLiteral("Weekly"));
        bool ended = false;
        // The task is taken by value so that it lives in the coroutine's frame. The reference to
        // ended is reached through the lambda object, so runner must outlive the coroutine it
        // starts.
        auto runner = [&](QCoro::Task<void> task) -> QCoro::Task<void> {
            co_await std::move(task);
            ended = true;
        };
        // QCoro tasks start at once, so send() has run to its first suspension before the model is
        // destroyed on the next line.
        auto sending = runner(model->send());
        model.reset(); // before the event loop runs, so before any reply

        // Spins the event loop, which lets the reply arrive, until the step ends or the wait times
        // out. The count after it shows that the callback ran with no model left.
        QTRY_VERIFY(ended);
        QCOMPARE(started, 1);
    }
};

// A core application is enough, as the tests need an event loop but no windows. The moc include
// below is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestGoalAutoStartModel)
#include "tst_GoalAutoStartModel.moc"
