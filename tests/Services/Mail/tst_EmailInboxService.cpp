// The mailbox requests: the page's query in its order (the cursor only when there is one),
// the mark-read address with its query and its body of whole numbers that keep every digit,
// nothing sent for no ids, and a mark-read that never fails.

#include "Core/Foundation/APIError.h"
#include "RequestTable.h"
#include "Services/Mail/EmailInboxService.h"
#include "TestSupport.h"

#include <QTest>

using Filter = EmailInboxService::Filter;

class TestEmailInboxService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // A new service for each call, made from the client of the fixture that init() has just built.
    EmailInboxService service() { return EmailInboxService(*f->client); }

    RequestTable::Operations operations()
    {
        // The slash and the space make encoding visible: in the query the id must read a%2F1%20b.
        const QString agent = QStringLiteral("a/1 b");
        return {
            {QStringLiteral("all"), [this, agent] { return failureOf(service().list(agent, Filter::all)); }},
            {QStringLiteral("received"), [this, agent] { return failureOf(service().list(agent, Filter::incoming)); }},
            {QStringLiteral("sent, older"),
             [this, agent] { return failureOf(service().list(agent, Filter::outgoing, 9007199254740993LL)); }},
            {QStringLiteral("read"),
             [this] { return failureOf(service().markRead({9007199254740993LL, 12, -4})); }},
        };
    }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    void requests_data()
    {
        RequestTable::addColumns();
        QTest::newRow("all") << "all" << "GET" << "/api/v2/user/email-inbox?agent_id=a%2F1%20b&direction=all&limit=30"
                             << QByteArray();
        // The filter's names are not what is sent: incoming becomes "in", outgoing becomes "out",
        // and all stays "all".
        QTest::newRow("received") << "received" << "GET"
                                  << "/api/v2/user/email-inbox?agent_id=a%2F1%20b&direction=in&limit=30" << QByteArray();
        // This number is 2^53 + 1, the first whole number a double cannot hold; passed through
        // one, it would arrive as 9007199254740992 and page from the wrong message.
        QTest::newRow("sent with a cursor, every digit")
            << "sent, older" << "GET"
            << "/api/v2/user/email-inbox?agent_id=a%2F1%20b&direction=out&limit=30&before_id=9007199254740993"
            << QByteArray();
        // The POST goes to the same path as the list, so the action in the query is what marks it
        // as mark-read. The ids must be JSON numbers, and a negative one passes through unchanged.
        QTest::newRow("mark read: the query in the address, the ids as numbers")
            << "read" << "POST" << "/api/v2/user/email-inbox?action=read"
            << QByteArray(R"({"message_ids": [9007199254740993, 12, -4]})");
    }
    void requests()
    {
        // Scripted without a query, so this one reply serves all three list rows whatever filter
        // or cursor they send.
        f->server.script("GET", "/api/v2/user/email-inbox", {200, R"({"items": []})"});
        f->server.script("POST", "/api/v2/user/email-inbox", {200, "not json", "text/plain"});
        RequestTable::check(f->server, operations());
    }

    // The body as written keeps the digits a double would lose.
    void readBodyKeepsEveryDigit()
    {
        f->server.script("POST", "/api/v2/user/email-inbox", {200, "{}"});
        runTask(service().markRead({9007199254740993LL}));
        const auto sent = f->server.requests("POST", "/api/v2/user/email-inbox");
        QCOMPARE(sent.size(), size_t(1));
        // Looks at the raw text and not at parsed JSON: a comparison that went through doubles
        // would round both sides to the same number and hide a lost digit.
        QVERIFY2(QByteArray::fromStdString(sent.front().body).contains("[9007199254740993]"), sent.front().body.c_str());
        QVERIFY(QString::fromStdString(sent.front().header("Content-Type")).startsWith(QStringLiteral("application/json")));
    }

    void noIdsSendNothing()
    {
        // An empty list must end without a request, and without an error either, since runTask
        // would pass one on.
        runTask(service().markRead({}));
        QCOMPARE(f->server.requests().size(), size_t(0));
    }

    // A refusal and an unreachable service both end the mark-read quietly.
    void markReadSwallowsFailures()
    {
        // The server does answer here, with a 500; the second half of the test covers the case
        // where no connection is made at all.
        f->server.script("POST", "/api/v2/user/email-inbox", {500, R"({"error": "down"})"});
        QVERIFY(!failureOf(service().markRead({1})));
        // This client is pointed away from the fixture's server and is given a path of its own
        // inside the fixture's directory. The failure to connect must be swallowed just like the
        // refusal.
        APIClient nowhere(QUrl(QStringLiteral("http://127.0.0.1:9")), f->dir.filePath(QStringLiteral("other")));
        QVERIFY(!failureOf(EmailInboxService(nowhere).markRead({1})));
    }

    // A page's failure is the client's error, unchanged.
    void listFailsWithTheClientsError()
    {
        // Unlike mark-read, a failed list has to reach the caller, with the status kept, because
        // there is no page to show instead.
        f->server.script("GET", "/api/v2/user/email-inbox", {403, R"({"error": "Not your employee"})"});
        const std::optional<APIError> error = apiErrorOf(service().list(QStringLiteral("a"), Filter::all));
        QVERIFY(error);
        QCOMPARE(error->kind(), APIError::Kind::Server);
        QCOMPARE(error->status(), 403);
    }
};

QTEST_GUILESS_MAIN(TestEmailInboxService)
#include "tst_EmailInboxService.moc"
