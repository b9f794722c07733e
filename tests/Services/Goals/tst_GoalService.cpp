/*
 * Checks the goal requests by running the real service against a loopback server and comparing
 * what arrived. Each test function gets a fresh fixture from init(), which owns both the server
 * and the client, so replies and recorded requests don't carry over. The list, start, answer and
 * resume calls go through a shared table: operations() maps a name to a call, and each data row
 * gives that name with the method, target and body it must produce. The first-goal tests drive
 * saveFirstGoal directly, because they also need the case where nothing is sent and the case where
 * the server refuses.
 */
#include "Services/Goals/GoalService.h"
#include "RequestTable.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

namespace {

// The whole body, with the objective in both of its places.
QByteArray firstGoal(const char* objective)
{
    // The objective is pasted into the JSON without escaping, so it must not hold quotes,
    // backslashes or line breaks. With "Grow" the text starts {"objective":"Grow","target":1 and
    // the same word comes back as the metric's description.
    const std::string body = std::string(R"({"objective":")") + objective + R"(","target":1,"unit":"result","direction":"increase",
        "metric":{"kind":"agent_output_count","config":{"parser_version":1,"uniqueness":"normalized_content"},
                  "description":")" + objective + R"(",
                  "how_to_measure":"Count unique results the agent delivers toward this outcome."},
        "cadence_minutes":1440,"limits":{"max_cycles":30,"max_cost_usd":null,"deadline_at":null}})";
    return QByteArray::fromStdString(body);
}

} // namespace

// QTest keeps column values in a QVariant, so GoalScope has to be a known metatype before
// addColumn<GoalScope> and QFETCH can compile. The macro has to stand at global scope, outside the
// anonymous namespace.
Q_DECLARE_METATYPE(GoalScope)

// The goal requests of an employee or a team: the list with its limit, the set-up
// dialogue's texts sent as given (with the system's time zone), and a hired employee's first
// goal: one PUT with the trimmed objective, nothing for a blank one.
class TestGoalService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

    // The lambdas capture by copy, so each holds its own service and scope and can run after this
    // method has returned. They are mutable because the captured service would otherwise be const
    // inside the call.
    RequestTable::Operations operations() const
    {
        GoalService goals(*f->client);
        const GoalScope ada = GoalScope::agent(QStringLiteral("a1"));
        const GoalScope growth = GoalScope::team(QStringLiteral("growth"));
        return {
            {QStringLiteral("list"), [=]() mutable { return failureOf(goals.list(ada, 50)); }},
            {QStringLiteral("team list"), [=]() mutable { return failureOf(goals.list(growth, 50)); }},
            {QStringLiteral("start"),
             [=]() mutable { return failureOf(goals.autoStart(ada, QStringLiteral("  Grow sales\n"), QStringLiteral("c-1"))); }},
            {QStringLiteral("answer"),
             [=]() mutable { return failureOf(goals.answer(growth, QStringLiteral("rq 1"), QStringLiteral(" Weekly\n"))); }},
            {QStringLiteral("resume"), [=]() mutable { return failureOf(goals.resume(growth, QStringLiteral("rq 1"))); }},
        };
    }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    void requests_data()
    {
        RequestTable::addColumns();
        // Read at run time so that the expected body matches whatever zone the machine running the
        // test is set to.
        const QByteArray zone = QTimeZone::systemTimeZoneId();
        QTest::newRow("list, with its limit") << "list" << "GET" << "/api/v2/custom-agents/a1/goals?limit=50" << QByteArray();
        QTest::newRow("a team's list") << "team list" << "GET" << "/api/v2/teams/growth/goals?limit=50" << QByteArray();
        // Inside the raw string \n is the two-character JSON escape, while the objective passed in
        // operations() ends in a real line break. The padding and the break must both survive,
        // unlike in saveFirstGoal, which trims.
        QTest::newRow("start: the objective as given, with the time zone")
            << "start" << "POST" << "/api/v2/custom-agents/a1/goals/auto-start"
            << QByteArray(R"({"objective":"  Grow sales\n","timezone":")" + zone + R"(","client_request_id":"c-1"})");
        // The space in the request id "rq 1" must be encoded in the address, giving rq%201, while
        // the answer keeps its leading space and its line break.
        QTest::newRow("answer: as given") << "answer" << "POST" << "/api/v2/teams/growth/goals/auto-start/rq%201/answer"
                                          << QByteArray(R"({"answer":" Weekly\n"})");
        QTest::newRow("resume: an empty object") << "resume" << "POST"
                                                 << "/api/v2/teams/growth/goals/auto-start/rq%201/resume" << QByteArray("{}");
    }
    void requests()
    {
        // Replies are scripted under the decoded path and without the query: "rq 1" here answers a
        // target written as rq%201, and the plain goals path answers one ending in ?limit=50.
        f->server.script("GET", "/api/v2/custom-agents/a1/goals", {200, R"({"goals":[]})"});
        f->server.script("GET", "/api/v2/teams/growth/goals", {200, R"({"goals":[]})"});
        f->server.script("POST", "/api/v2/custom-agents/a1/goals/auto-start", {200, R"({"status":"started"})"});
        f->server.script("POST", "/api/v2/teams/growth/goals/auto-start/rq 1/answer", {200, R"({"status":"started"})"});
        f->server.script("POST", "/api/v2/teams/growth/goals/auto-start/rq 1/resume", {200, R"({"status":"started"})"});
        RequestTable::check(f->server, operations());
    }

    void saveFirstGoal_data()
    {
        QTest::addColumn<GoalScope>("scope");
        QTest::addColumn<QString>("objective");
        QTest::addColumn<std::string>("path"); // as sent, still encoded
        QTest::addColumn<QByteArray>("body");  // empty: no request
        const GoalScope ada = GoalScope::agent(QStringLiteral("a1"));
        QTest::newRow("padded") << ada << " \n Bring 20 leads a month\t\n" << std::string("/api/v2/custom-agents/a1/goal")
                                << firstGoal("Bring 20 leads a month");
        // This text becomes empty only after trimming, while the next row's is empty from the
        // start; both must end without a request.
        QTest::newRow("spaces and line breaks") << ada << " \n\r\n  " << std::string() << QByteArray();
        QTest::newRow("empty") << ada << "" << std::string() << QByteArray();
        // Encoded, "growth/eu ?" becomes growth%2Feu%20%3F. Left as it is, the slash would add a
        // path segment and the question mark would begin a query.
        QTest::newRow("team, identifier as one segment")
            << GoalScope::team(QStringLiteral("growth/eu ?")) << "Grow" << std::string("/api/v2/teams/growth%2Feu%20%3F/goal")
            << firstGoal("Grow");
    }
    void saveFirstGoal()
    {
        QFETCH(GoalScope, scope);
        QFETCH(QString, objective);
        QFETCH(std::string, path);
        QFETCH(QByteArray, body);
        // Both routes are set up for every row, so a request that a blank objective should not
        // cause would still be answered and then counted below.
        f->server.handle("PUT", "/api/v2/custom-agents/a1/goal", [](const auto&, auto& res) {
            res.set_content("{\"ok\": true}", "application/json");
        });
        f->server.handle("PUT", "/api/v2/teams/growth/eu ?/goal", [](const auto&, auto& res) {
            res.set_content("{\"ok\": true}", "application/json");
        });
        runTask(GoalService(*f->client).saveFirstGoal(scope, objective));
        const auto sent = f->server.requests();
        // An empty expected body marks the rows that must send nothing. Returning here also keeps
        // sent[0] below from reading an empty list.
        if (body.isEmpty()) {
            QVERIFY(sent.empty());
            return;
        }
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent[0].method, std::string("PUT"));
        QCOMPARE(sent[0].target, path);
        // Compared as parsed objects, so the line breaks and the order of members in firstGoal()
        // play no part.
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(sent[0].body)).object(),
                 QJsonDocument::fromJson(body).object());
    }

    // A failed save reaches the caller.
    void saveFirstGoalFailure()
    {
        // The 400 has to come out of runTask as a thrown APIError; a save that swallowed it would
        // look to the caller like a goal that was stored.
        f->server.script("PUT", "/api/v2/custom-agents/a1/goal", {400, errorBody("Say what the goal should achieve.")});
        QVERIFY_THROWS_EXCEPTION(APIError,
                                 runTask(GoalService(*f->client).saveFirstGoal(GoalScope::agent(QStringLiteral("a1")),
                                                                              QStringLiteral("Grow"))));
    }
};

QTEST_MAIN(TestGoalService)
#include "tst_GoalService.moc"
