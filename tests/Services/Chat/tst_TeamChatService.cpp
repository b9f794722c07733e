/*
 * Checks the team chat client and the goal list client against a loopback server that gives
 * scripted answers. A test scripts a method and path, runs the client's task to its end, then
 * looks at the decoded result, the failure or the last recorded request. The fixture is rebuilt
 * around every test, so scripts and recorded requests do not carry over. Within a test the script
 * set last for a path decides the calls after it.
 */
#include "Services/Goals/GoalService.h"
#include "Services/Chat/TeamChatService.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// QTest stores table cells by metatype, so the optional column types are declared before the
// tables use them.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {
// A body that does not parse, or that is no object, comes back as an empty object.
QJsonObject bodyOf(const RecordedRequest& r)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object();
}
} // namespace

// The team chat requests and the goal list the chat reads its reviews from.
class TestTeamChatService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    void loadQuery_data()
    {
        QTest::addColumn<std::optional<int>>("limit");
        QTest::addColumn<std::optional<qint64>>("before");
        QTest::addColumn<std::string>("query");
        QTest::newRow("newest page") << std::optional<int>(15) << std::optional<qint64>() << std::string("limit=15");
        // The comparison is on the raw query text, so the order counts: "before" precedes "limit".
        QTest::newRow("older page") << std::optional<int>(15) << std::optional<qint64>(9001)
                                    << std::string("before=9001&limit=15");
        QTest::newRow("neither") << std::optional<int>() << std::optional<qint64>() << std::string();
    }
    void loadQuery()
    {
        QFETCH(std::optional<int>, limit);
        QFETCH(std::optional<qint64>, before);
        QFETCH(std::string, query);
        f->server.script("GET", "/api/v2/orchestrator-chat/growth", {200, "{}"});
        const auto page = runTask(TeamChatService(*f->client).load(QStringLiteral("growth"), limit, before));
        QVERIFY(page.messages.isEmpty());
        QCOMPARE(f->server.requests().back().rawQuery(), query);
    }

    void loadFailures()
    {
        TeamChatService team(*f->client);
        // Valid JSON, but an array: it fails as Decoding, while the "{}" of loadQuery reads as a
        // page without messages.
        f->server.script("GET", "/api/v2/orchestrator-chat/growth", {200, "[]"});
        const auto notAnObject = apiErrorOf(team.load(QStringLiteral("growth"), 1));
        QVERIFY2(notAnObject && notAnObject->kind() == APIError::Kind::Decoding, qPrintable(describe(notAnObject)));
        f->server.script("GET", "/api/v2/orchestrator-chat/growth", {401, errorBody("Unauthorized")});
        const auto signedOut = apiErrorOf(team.load(QStringLiteral("growth"), 1));
        QVERIFY(signedOut && signedOut->kind() == APIError::Kind::Unauthorized);
    }

    void sendAndMarkRead()
    {
        // The send succeeds on an answer that is no JSON, so only its status matters.
        f->server.script("POST", "/api/v2/orchestrator-chat/growth", {200, "not json"});
        TeamChatService team(*f->client);
        runTask(team.send(QStringLiteral("growth"), QString(), {}));
        // An empty text is still sent, and without attachments that key is left out altogether.
        QCOMPARE(bodyOf(f->server.requests().back()), (QJsonObject{{QStringLiteral("text"), QString()}}));

        Attachment a{QStringLiteral("a.pdf"), 10, QStringLiteral("application/pdf")};
        // One attachment carries a key and the other a url; both must reach the body, in the order
        // given.
        a.key = QStringLiteral("k");
        Attachment b{QStringLiteral("b.png"), 20, QStringLiteral("image/png")};
        b.url = QStringLiteral("https://files.example.com/b.png");
        runTask(team.send(QStringLiteral("growth"), QStringLiteral("see these"), {a, b}));
        const QJsonObject body = bodyOf(f->server.requests().back());
        QCOMPARE(body.value(QStringLiteral("attachments")).toArray().size(), 2);
        QCOMPARE(body.value(QStringLiteral("attachments")).toArray().at(1).toObject().value(QStringLiteral("url")).toString(),
                 *b.url);
        QVERIFY(!body.contains(QStringLiteral("client_request_id")));

        f->server.script("POST", "/api/v2/orchestrator-chat/growth", {401, errorBody("Unauthorized")});
        const auto refused = apiErrorOf(team.send(QStringLiteral("growth"), QStringLiteral("x"), {}));
        QVERIFY(refused && refused->kind() == APIError::Kind::Unauthorized);
        f->server.script("POST", "/api/v2/orchestrator-chat/growth/read", {401, errorBody("Unauthorized")});
        // Marking as read swallows the 401 that a send passes on to its caller.
        QVERIFY(!failureOf(team.markRead(QStringLiteral("growth"))));
        QCOMPARE(bodyOf(f->server.requests().back()), QJsonObject{});

        // The slug is one path segment whatever it holds.
        f->server.script("GET", "/api/v2/orchestrator-chat/a/b", {200, "{}"});
        QVERIFY(failureOf(team.load(QStringLiteral("../a"))));
        runTask(team.load(QStringLiteral("a/b")));
        // The script is registered under the decoded path, while the recorded target keeps the
        // slash as %2F.
        QCOMPARE(f->server.requests().back().target, std::string("/api/v2/orchestrator-chat/a%2Fb"));
    }

    void goalList()
    {
        f->server.script("GET", "/api/v2/teams/growth/goals",
                         {200, R"({"goals":[{"id":"a"},{"id":"b","target":"x"},{"id":"c"}]})"});
        // Goal "b" has a text where its target belongs; it alone is dropped, leaving "a" and "c".
        const auto goals = runTask(GoalService(*f->client).list(GoalScope::team(QStringLiteral("growth")), 50));
        QCOMPARE(goals.size(), 2);
        QCOMPARE(f->server.requests().back().rawQuery(), std::string("limit=50"));
        QCOMPARE(GoalScope::agent(QStringLiteral("a1")).base(), QStringLiteral("api/v2/custom-agents/a1"));
    }
};

QTEST_GUILESS_MAIN(TestTeamChatService)
#include "tst_TeamChatService.moc"
