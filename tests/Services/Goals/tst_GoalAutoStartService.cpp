/*
 * Checks the requests that set up a project goal through a dialogue, and those that list and waive
 * a goal's failed steps, against a local server. Table rows name a call, and the recorded method,
 * target and body are compared with the row. A second table holds each reply back longer than a
 * short time-out, to tell the calls that use the service's own work time-out from those that keep
 * the client's. The last test reads the errors. All of them share one fixture, renewed for each
 * row, and build their services from its client on demand.
 */
#include "Services/Goals/GoalAutoStartService.h"
#include "Services/Goals/GoalFailuresService.h"
#include "HeldReply.h"
#include "RequestTable.h"
#include "TestSupport.h"

#include <QTest>

// The project goal set-up dialogue and the failed steps of a goal, as requests: paths with
// encoded segments, trimmed texts, and how long each waits.
class TestGoalAutoStartService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

    // Only the time-out test passes a value; the other tests take the default, so a slow machine
    // does not make them fail early.
    GoalAutoStartService setup(double workTimeout = GoalAutoStartService::defaultWorkTimeout) const
    {
        return GoalAutoStartService(*f->client, workTimeout);
    }

    // The closures outlive this method's local texts, so they copy the slug and the request id;
    // capturing them by reference would leave them dangling once the list is returned.
    RequestTable::Operations operations() const
    {
        // The slash must be encoded in every path that holds the slug: "shop/eu" becomes
        // "shop%2Feu" in the expected targets.
        const QString slug = QStringLiteral("shop/eu");
        const QString request = QStringLiteral("gas 1");
        return {
            {QStringLiteral("start"),
             [=, this] { return failureOf(setup().start(slug, QStringLiteral(" \n Reach 40 orders\t\n"), QStringLiteral("c-1"))); }},
            {QStringLiteral("answer"),
             [=, this] { return failureOf(setup().answer(slug, request, QStringLiteral("\n Weekly \n"))); }},
            {QStringLiteral("state"), [=, this] { return failureOf(setup().state(slug, request)); }},
            {QStringLiteral("resume"), [=, this] { return failureOf(setup().resume(slug, request)); }},
            {QStringLiteral("cancel"), [=, this] { return failureOf(setup().cancel(slug, request)); }},
            {QStringLiteral("list failures"),
             [=, this] { return failureOf(GoalFailuresService(*f->client).list(slug, QStringLiteral("g/1"))); }},
            {QStringLiteral("waive"), [=, this] {
                 // The slug and "g/1" form the path. "g9" goes into the body as the failed child
                 // goal, and the reason loses the white space at its ends.
                 return failureOf(GoalFailuresService(*f->client)
                                      .waive(slug, QStringLiteral("g/1"), QStringLiteral("g9"), QStringLiteral("\n Not needed  \n")));
             }},
        };
    }

    // Paths are scripted decoded, with the raw slash and space, although the expected targets in
    // requests_data() are encoded.
    void scriptReplies()
    {
        const std::string base = "/api/v2/projects/shop/eu/goals/auto-start";
        f->server.script("POST", base, {200, R"({"status":"clarification_required","request_id":"gas 1"})"});
        f->server.script("POST", base + "/gas 1/answer", {200, R"({"status":"interpreting"})"});
        f->server.script("GET", base + "/gas 1", {200, R"({"status":"started"})"});
        f->server.script("POST", base + "/gas 1/resume", {200, R"({"status":"started"})"});
        // A cancel reads no reply, whatever it holds.
        f->server.script("DELETE", base + "/gas 1", {204, ""});
        f->server.script("GET", "/api/v2/projects/shop/eu/goals/g/1/failures", {200, R"({"resolutions":[]})"});
        // The body is not JSON, so a waive that tried to decode its reply would fail on it.
        f->server.script("POST", "/api/v2/projects/shop/eu/goals/g/1/failures", {200, "not json"});
    }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    void requests_data()
    {
        RequestTable::addColumns();
        const QString base = QStringLiteral("/api/v2/projects/shop%2Feu/goals/auto-start");
        // Only the ends are trimmed: " \n Reach 40 orders\t\n" keeps its inner spaces. The body
        // has two keys and no empty entry for the time zone.
        QTest::newRow("start: trimmed, no time zone")
            << "start" << "POST" << base << QByteArray(R"({"objective":"Reach 40 orders","client_request_id":"c-1"})");
        QTest::newRow("answer: trimmed") << "answer" << "POST" << base + "/gas%201/answer" << QByteArray(R"({"answer":"Weekly"})");
        QTest::newRow("state") << "state" << "GET" << base + "/gas%201" << QByteArray();
        // A resume has nothing to say but still sends an empty JSON object, whereas the cancel
        // below sends no body at all.
        QTest::newRow("resume") << "resume" << "POST" << base + "/gas%201/resume" << QByteArray("{}");
        QTest::newRow("cancel") << "cancel" << "DELETE" << base + "/gas%201" << QByteArray();
        QTest::newRow("list failures") << "list failures" << "GET" << "/api/v2/projects/shop%2Feu/goals/g%2F1/failures"
                                       << QByteArray();
        QTest::newRow("waive: the reason trimmed")
            << "waive" << "POST" << "/api/v2/projects/shop%2Feu/goals/g%2F1/failures"
            << QByteArray(R"({"action":"waive","failed_child_goal_id":"g9","reason":"Not needed"})");
    }
    void requests()
    {
        scriptReplies();
        RequestTable::check(f->server, operations());
    }

    // Starting, answering and resuming wait for the service's interpretation longer than other
    // requests; past their own time-out they fail as timed out. Reading the state again and
    // cancelling keep the client's default, so the same short time-out does not touch them.
    void timeOuts_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("timesOut");
        QTest::newRow("start") << "start" << true;
        QTest::newRow("answer") << "answer" << true;
        QTest::newRow("resume") << "resume" << true;
        QTest::newRow("state") << "state" << false;
        QTest::newRow("cancel") << "cancel" << false;
    }
    void timeOuts()
    {
        QFETCH(QString, operation);
        QFETCH(bool, timesOut);
        QCOMPARE(GoalAutoStartService(*f->client).workTimeout(), 180.0);
        // The handler and the timer each hold a copy, and releasing one copy must free a wait on
        // another, so the copies have to share their state.
        HeldReply held;
        // Every route gets this same slow handler, so a difference in outcome can come only from
        // the time-out each call uses.
        const auto slow = [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"status":"started"})", "application/json");
        };
        const std::string base = "/api/v2/projects/s/goals/auto-start";
        f->server.handle("POST", base, slow);
        f->server.handle("POST", base + "/r/answer", slow);
        f->server.handle("POST", base + "/r/resume", slow);
        f->server.handle("GET", base + "/r", slow);
        f->server.handle("DELETE", base + "/r", slow);
        // The reply is let go well after the short time-out has passed.
        QTimer::singleShot(600, [held] { held.release(); });
        // With 0.2 seconds, a start gives up at about 200 ms while its reply is held until 600 ms.
        // A state request ignores this value, waits on, and reads "started" once the timer lets
        // the reply go.
        const GoalAutoStartService impatient = setup(0.2);
        const QString s = QStringLiteral("s");
        const QString r = QStringLiteral("r");
        std::optional<APIError> error;
        if (operation == QLatin1String("start"))
            error = apiErrorOf(impatient.start(s, QStringLiteral("o"), QStringLiteral("c")));
        else if (operation == QLatin1String("answer"))
            error = apiErrorOf(impatient.answer(s, r, QStringLiteral("a")));
        else if (operation == QLatin1String("resume"))
            error = apiErrorOf(impatient.resume(s, r));
        else if (operation == QLatin1String("state"))
            error = apiErrorOf(impatient.state(s, r));
        else
            error = apiErrorOf(impatient.cancel(s, r));
        // After a time-out this comes before the timer, and it frees the handler that is still
        // waiting before cleanup() takes the server down. In the other rows the timer has already
        // released it, so a second release must do no harm.
        held.release();
        // The calls on the client's default time-out end here, since the checks below need an
        // error to look at.
        if (!timesOut) {
            QVERIFY2(!error, qPrintable(describe(error)));
            return;
        }
        // A time-out has no reply from the service, so it is a Transport error with the client's
        // own sentence.
        QVERIFY2(error && error->kind() == APIError::Kind::Transport, qPrintable(describe(error)));
        QCOMPARE(error->message(), std::optional<QString>(QStringLiteral("The request timed out.")));
    }

    // A reply that is not an object fails as the client's decoding error; a refusal keeps
    // the service's own words.
    void failures()
    {
        // "[]" is valid JSON; it is refused for its shape alone.
        f->server.script("GET", "/api/v2/projects/s/goals/auto-start/r", {200, "[]"});
        auto error = apiErrorOf(setup().state(QStringLiteral("s"), QStringLiteral("r")));
        QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));
        // Even an array whose entries look like records is refused, because the list is expected
        // inside an object.
        f->server.script("GET", "/api/v2/projects/s/goals/g/failures", {200, R"([{"id":"r1"}])"});
        error = apiErrorOf(GoalFailuresService(*f->client).list(QStringLiteral("s"), QStringLiteral("g")));
        QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));
        // A waive does not need a successful reply to be JSON, but it does read a refusal, whose
        // sentence must reach the user word for word.
        f->server.script("POST", "/api/v2/projects/s/goals/g/failures", {409, errorBody("This step is already settled.")});
        error = apiErrorOf(GoalFailuresService(*f->client).waive(QStringLiteral("s"), QStringLiteral("g"),
                                                                 QStringLiteral("c"), QStringLiteral("r")));
        QVERIFY(error);
        QCOMPARE(error->errorDescription(), std::optional<QString>(QStringLiteral("This step is already settled.")));
    }
};

QTEST_GUILESS_MAIN(TestGoalAutoStartService)
#include "tst_GoalAutoStartService.moc"
