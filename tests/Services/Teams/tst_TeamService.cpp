/*
 * Checks the team client against a loopback server: the bodies it sends, the replies it accepts
 * and how long it waits. The static body builders of TeamService make the JSON for a change and
 * patch() sends it, so the tests can pair any body with any scripted reply. Bodies are compared as
 * parsed objects and targets as raw text, since escaping matters only in the latter. The server
 * has to be scripted before the call, and recorded requests are read after the task has run.
 */
#include "Services/Teams/TeamService.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace std::chrono_literals;

// Lets a JSONObject travel through a QTest data column and QFETCH. The macro has to stand outside
// any namespace, so it comes before the anonymous one.
Q_DECLARE_METATYPE(JSONObject)

namespace {

// Parsing the recorded body makes the comparison independent of key order and spacing. A body that
// is not a JSON object comes out as an empty object.
QJsonObject bodyOf(const RecordedRequest& r)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object();
}

QJsonObject object(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Sets each loop value next to the switch that is off, so that a body which dropped the limits of
// a disabled loop would be noticed.
LoopToolConfig loopOff()
{
    LoopToolConfig c;
    c.enabled = false;
    c.iterations = 4;
    c.maxTokens = 120000;
    c.maxCostUsd = 2.5;
    c.quality = 80;
    c.stopOnNoImprove = false;
    return c;
}

} // namespace

// The team settings, usage and member requests, against a loopback server.
class TestTeamService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    const QString growth = QStringLiteral("growth");

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    // The four change forms, exactly as they go out.
    void changeBodies_data()
    {
        QTest::addColumn<JSONObject>("body");
        QTest::addColumn<QJsonObject>("sent");
        QTest::newRow("reviewer") << TeamService::reviewerBody(QStringLiteral("seo-writer-growth"))
                                  << object(R"({"reviewer_handle": "seo-writer-growth"})");
        // Clearing the reviewer is an explicit empty text; the member is neither left out nor sent
        // as null.
        QTest::newRow("reviewer cleared") << TeamService::reviewerBody(QString())
                                          << object(R"({"reviewer_handle": ""})");
        QTest::newRow("handoff depth") << TeamService::handoffDepthBody(2) << object(R"({"handoff_depth": 2})");
        QTest::newRow("loop switched off still sends all six")
            << TeamService::loopBody(loopOff())
            << object(R"({"loop_mode": false, "loop_max_iterations": 4, "loop_max_tokens": 120000,
                          "loop_max_cost_usd": 2.5, "loop_quality_threshold": 80,
                          "loop_stop_on_no_improvement": false})");
        QTest::newRow("budget") << TeamService::budgetBody(50.0) << object(R"({"budget_usd_month": 50})");
    }
    void changeBodies()
    {
        QFETCH(JSONObject, body);
        QFETCH(QJsonObject, sent);
        f->server.script("PATCH", "/api/v2/teams/growth", {200, R"({"ok": true})"});
        // runTask throws if the reply cannot be read as a saved change, so the script above has to
        // answer with an "ok" member.
        runTask(TeamService(*f->client).patch(growth, body));
        const auto patches = f->server.requests("PATCH", "/api/v2/teams/growth");
        // Besides showing that the change went out once, this guards the access to patches[0]
        // below.
        QCOMPARE(patches.size(), size_t(1));
        QCOMPARE(bodyOf(patches[0]), sent);
        QCOMPARE(patches[0].header("Content-Type"), std::string("application/json"));
    }

    // What a successful PATCH answers stands for a saved change only when it can be read
    // as one; a reply without a body counts as {"ok": true}.
    void patchReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        // In the rows where this is false, ok and label are mere fillers: the slot returns before
        // it looks at them.
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("label");
        QTest::newRow("204 without a body") << 204 << QByteArray() << true << true << QString();
        QTest::newRow("200 without a body") << 200 << QByteArray() << true << true << QString();
        QTest::newRow("the full reply") << 200 << QByteArray(R"({"ok": true, "label": "Growth", "group_slug": "growth"})")
                                        << true << true << QStringLiteral("Growth");
        // A false "ok" is a readable answer and not an error, so a caller has to look at the value
        // and cannot rely on the absence of an exception.
        QTest::newRow("ok false is passed on") << 200 << QByteArray(R"({"ok": false})") << true << false << QString();
        QTest::newRow("not JSON") << 200 << QByteArray("<html>Bad gateway</html>") << false << false << QString();
        QTest::newRow("cut short") << 200 << QByteArray(R"({"ok": tr)") << false << false << QString();
        // "ok" is required and has to be a boolean; the text "true" does not do. The label may be
        // missing, but when present it has to be text, or the whole reply is refused.
        QTest::newRow("no ok") << 200 << QByteArray(R"({"label": "Growth"})") << false << false << QString();
        QTest::newRow("ok as text") << 200 << QByteArray(R"({"ok": "true"})") << false << false << QString();
        QTest::newRow("a mistyped label") << 200 << QByteArray(R"({"ok": true, "label": 4})") << false << false << QString();
    }
    void patchReplies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, readable);
        QFETCH(bool, ok);
        QFETCH(QString, label);
        f->server.script("PATCH", "/api/v2/teams/growth", {status, reply.toStdString()});
        const TeamService teams(*f->client);
        if (!readable) {
            const auto error = apiErrorOf(teams.patch(growth, TeamService::handoffDepthBody(1)));
            QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));
            return;
        }
        const TeamPatchResponse read = runTask(teams.patch(growth, TeamService::handoffDepthBody(1)));
        QCOMPARE(read.ok, ok);
        // A missing label compares as an empty text, which is what the rows without one expect.
        QCOMPARE(read.label.value_or(QString()), label);
    }

    // The depth 9 is sent as given, and the refusal comes from the server. A 400 is reported as
    // the kind Server too, with the status and the server's own message kept for display.
    void patchFailures()
    {
        f->server.script("PATCH", "/api/v2/teams/growth", {400, errorBody("Handoff depth must be a whole number from 0 to 5.")});
        const auto error = apiErrorOf(TeamService(*f->client).patch(growth, TeamService::handoffDepthBody(9)));
        QVERIFY(error && error->kind() == APIError::Kind::Server);
        QCOMPARE(error->status(), 400);
        QCOMPARE(error->message(), std::optional(QStringLiteral("Handoff depth must be a whole number from 0 to 5.")));
    }

    void usage()
    {
        // The member's cost comes as the text "0.5" and is read as the number 0.5, while its token
        // count is a plain number.
        f->server.script("GET", "/api/v2/teams/growth/usage",
                         {200, R"({"total": {"tokens": 10, "calls": 2, "cost_usd": 0.5},
                                   "members": [{"agent_id": "a1", "tokens": 10, "calls": 2, "cost_usd": "0.5"}]})"});
        const TeamService teams(*f->client);
        const TeamUsageResponse usage = runTask(teams.usage(growth));
        QCOMPARE(usage.members.size(), 1);
        QCOMPARE(usage.members[0].costUsd(), std::optional<double>(0.5));
        QCOMPARE(f->server.requests().back().target, std::string("/api/v2/teams/growth/usage"));

        // The same leniency does not hold for tokens: "10" as text fails the whole reply. The
        // empty total is not the cause, as addMemberWaitsLonger() reads one without an error.
        f->server.script("GET", "/api/v2/teams/growth/usage",
                         {200, R"({"total": {}, "members": [{"agent_id": "a1", "tokens": "10"}]})"});
        const auto error = apiErrorOf(teams.usage(growth));
        QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));
    }

    void memberAction()
    {
        // The reply has no "ok" and the task still succeeds, so this request does not follow the
        // rule that patch() applies to its replies.
        f->server.script("PATCH", "/api/v2/teams/growth/members/a/1", {200, "{}"});
        runTask(TeamService(*f->client).memberAction(growth, QStringLiteral("a/1"), QStringLiteral("remove")));
        // The identifier is one path segment, whatever it holds.
        QCOMPARE(f->server.requests().back().target, std::string("/api/v2/teams/growth/members/a%2F1"));
        QCOMPARE(bodyOf(f->server.requests().back()), object(R"({"action": "remove"})"));
    }

    // Hiring from a brief waits out a long generation; the other requests keep the
    // client's 60 s.
    void addMemberWaitsLonger()
    {
        // Without a second constructor argument the hire waits 330 s, five and a half minutes.
        QCOMPARE(TeamService(*f->client).addMemberTimeout(), 330.0);
        QCOMPARE(TeamService::defaultAddMemberTimeout, 330.0);

        const std::string reply = R"({"ok": true, "member": {"id": "a9", "name": "writer-growth"}})";
        // The server holds this answer back for 600 ms, which is longer than the short wait of 0.3
        // s below and shorter than the long one of 5 s. The status 201 counts as success like 200.
        f->server.script("POST", "/api/v2/teams/growth/members", {201, reply, "application/json", {}, 600ms});
        // The other three requests are delayed by the same 600 ms. If the short wait applied to
        // them as well, they would time out like the hire.
        f->server.script("PATCH", "/api/v2/teams/growth", {200, R"({"ok": true})", "application/json", {}, 600ms});
        f->server.script("GET", "/api/v2/teams/growth/usage",
                         {200, R"({"total": {}, "members": []})", "application/json", {}, 600ms});
        f->server.script("PATCH", "/api/v2/teams/growth/members/a1", {200, "{}", "application/json", {}, 600ms});

        // The second argument is the wait for a hire in seconds. With 0.3 s against a delay of 0.6
        // s the hire has to time out.
        const TeamService impatient(*f->client, 0.3);
        const auto timedOut = apiErrorOf(impatient.addMember(growth, QStringLiteral("A writer")));
        // A timeout is a transport error, not a server one, as no answer was received in time.
        QVERIFY2(timedOut && timedOut->kind() == APIError::Kind::Transport, qPrintable(describe(timedOut)));
        QCOMPARE(timedOut->message(), std::optional(QStringLiteral("The request timed out.")));
        // The short wait belongs to the hire alone.
        QVERIFY(runTask(impatient.patch(growth, TeamService::handoffDepthBody(1))).ok);
        // Only the absence of a failure matters here; the contents of these replies are covered by
        // the slots above.
        QVERIFY(!failureOf(impatient.usage(growth)));
        QVERIFY(!failureOf(impatient.memberAction(growth, QStringLiteral("a1"), QStringLiteral("remove"))));

        // An answer after a long silence within the wait is taken.
        const TeamService patient(*f->client, 5);
        const AddMemberResponse hired = runTask(patient.addMember(growth, QStringLiteral("A writer")));
        QVERIFY(hired.ok);
        QCOMPARE(hired.member.name, std::optional(QStringLiteral("writer-growth")));
        // The hire that timed out used the same path, so the last recorded request is taken. The
        // description given to addMember() travels as "brief".
        QCOMPARE(bodyOf(f->server.requests("POST", "/api/v2/teams/growth/members").back()),
                 object(R"({"brief": "A writer"})"));
    }
};

QTEST_GUILESS_MAIN(TestTeamService)
#include "tst_TeamService.moc"
