// The sending domain requests: targets with ids as one segment, the add's body with a region
// only when there is one, and how each reply is read.

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/DecodeError.h"
#include "RequestTable.h"
#include "Services/Domains/EmailDomainService.h"
#include "TestSupport.h"

#include <QTest>

// Each call names a route twice. The scripted replies use the decoded path, while the expected
// targets in the table use the encoded one, so a wrongly encoded id shows up as a mismatch.
// Services are made anew for each call from the client of the current fixture, which lives only
// from init() to cleanup().
class TestEmailDomainService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    EmailDomainService service() { return EmailDomainService(*f->client); }

    // Pairs the names used in the rows of requests_data() with the calls they stand for. The calls
    // are closures, so building the list sends nothing; a name in a row must match one here
    // exactly. The id "m/1 x" holds a slash and a space, the two characters that show whether it
    // is encoded.
    RequestTable::Operations operations()
    {
        return {
            {QStringLiteral("list"), [this] { return failureOf(service().load()); }},
            {QStringLiteral("add"), [this] { return failureOf(service().connect(QStringLiteral(" Mail.Example.COM "), QString())); }},
            {QStringLiteral("add in a region"),
             [this] { return failureOf(service().connect(QStringLiteral("mail.example.com"), QStringLiteral("eu-north-1"))); }},
            {QStringLiteral("check"), [this] { return failureOf(service().verify(QStringLiteral("m/1 x"))); }},
            {QStringLiteral("remove"), [this] { return failureOf(service().remove(QStringLiteral("m/1 x"))); }},
        };
    }

    // The add and the check answer with a record holding only its id, so anything else read from
    // it is a default of the model. The remove answers 200 with plain text, which would fail if
    // the remove tried to decode it.
    void scriptReplies()
    {
        const std::string one = R"({"domain": {"id": "m/1 x"}})";
        f->server.script("GET", "/api/v2/user/email-domains", {200, R"({"domains": []})"});
        f->server.script("POST", "/api/v2/user/email-domains", {201, one});
        f->server.script("POST", "/api/v2/user/email-domains/m/1 x", {200, one});
        f->server.script("DELETE", "/api/v2/user/email-domains/m/1 x", {200, "not json", "text/plain"});
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so neither scripted replies
    // nor recorded requests carry over from one row to the next.
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    void requests_data()
    {
        RequestTable::addColumns();
        QTest::newRow("the list: no query") << "list" << "GET" << "/api/v2/user/email-domains" << QByteArray();
        // The outer spaces and the capitals reach the body unchanged, and the empty region leaves
        // its key out instead of sending an empty text.
        QTest::newRow("add: the domain as given, no region")
            << "add" << "POST" << "/api/v2/user/email-domains" << QByteArray(R"({"domain":" Mail.Example.COM "})");
        QTest::newRow("add with a region") << "add in a region" << "POST" << "/api/v2/user/email-domains"
                                           << QByteArray(R"({"domain":"mail.example.com","region":"eu-north-1"})");
        // "m/1 x" becomes "m%2F1%20x". With a bare slash the id would be read as two path
        // segments.
        QTest::newRow("check: an empty object") << "check" << "POST" << "/api/v2/user/email-domains/m%2F1%20x"
                                                << QByteArray("{}");
        QTest::newRow("remove: any 2xx body") << "remove" << "DELETE" << "/api/v2/user/email-domains/m%2F1%20x"
                                              << QByteArray();
    }
    void requests()
    {
        scriptReplies();
        RequestTable::check(f->server, operations());
    }

    // The add waits 90 seconds for its answer, and both the add and the check give the record.
    void repliesGiveTheRecord()
    {
        QCOMPARE(EmailDomainService::connectTimeout, 90.0);
        scriptReplies();
        QCOMPARE(runTask(service().connect(QStringLiteral("a.se"), QString())).id, QStringLiteral("m/1 x"));
        const EmailDomain checked = runTask(service().verify(QStringLiteral("m/1 x")));
        // The scripted record has no status, so this text is the default given to a missing one.
        QCOMPARE(checked.status, QStringLiteral("not_started"));
        const auto sent = f->server.requests("POST", "/api/v2/user/email-domains/m/1 x");
        // The add went to the collection's own path, so only the one check is counted here.
        QCOMPARE(sent.size(), size_t(1));
        QVERIFY(QString::fromStdString(sent.front().header("Content-Type")).startsWith(QStringLiteral("application/json")));
    }

    // An empty object: the client's "Unexpected response: " for an add, a plain reading error
    // (the caller's own sentence) for a check.
    void emptyRepliesOfAddAndCheck()
    {
        f->server.script("POST", "/api/v2/user/email-domains", {201, "{}"});
        f->server.script("POST", "/api/v2/user/email-domains/d1", {200, "{}"});
        // The add is sent twice against the same scripted reply: once to keep the raw exception
        // for userFacingMessage(), once to read it as an APIError.
        const std::exception_ptr added = failureOf(service().connect(QStringLiteral("a.se"), QString()));
        const std::optional<APIError> addError = apiErrorOf(service().connect(QStringLiteral("a.se"), QString()));
        QVERIFY(addError);
        QCOMPARE(addError->kind(), APIError::Kind::Decoding);
        QVERIFY(userFacingMessage(added, QStringLiteral("Could not add this domain"))->startsWith(u"Unexpected response: "));
        QVERIFY(errorOf<DecodeError>(service().verify(QStringLiteral("d1"))));
        // With no text of its own in the error, the sentence passed as the second argument comes
        // back whole.
        QCOMPARE(userFacingMessage(failureOf(service().verify(QStringLiteral("d1"))), QStringLiteral("Could not check this domain")),
                 std::optional<QString>(QStringLiteral("Could not check this domain")));
    }
};

QTEST_GUILESS_MAIN(TestEmailDomainService)
#include "tst_EmailDomainService.moc"
