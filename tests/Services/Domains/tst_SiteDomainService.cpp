// The site domain requests: targets with ids as one segment, the project query only for a
// slug, bodies as given, and how each reply is read.

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/DecodeError.h"
#include "RequestTable.h"
#include "Services/Domains/SiteDomainService.h"
#include "TestSupport.h"

#include <QTest>

// A row in requests_data() names a call from operations(), scriptReplies() gives that call
// something to answer it, and RequestTable::check() compares what the server recorded with the
// row. Ids such as "d/1 x" and "h?1" hold characters with a meaning in an address, so a missing
// encoding changes the target instead of passing unnoticed.
class TestSiteDomainService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    SiteDomainService service() { return SiteDomainService(*f->client); }

    // The closures run after this list has been returned, and each makes its own service from the
    // fixture alive at that moment. The three loads differ only in the slug: a null text, a real
    // slug, and a single space.
    RequestTable::Operations operations()
    {
        return {
            {QStringLiteral("all"), [this] { return failureOf(service().load(QString())); }},
            {QStringLiteral("project"), [this] { return failureOf(service().load(QStringLiteral("ceramics shop"))); }},
            {QStringLiteral("blank project"), [this] { return failureOf(service().load(QStringLiteral(" "))); }},
            {QStringLiteral("connect"),
             [this] { return failureOf(service().connect(QStringLiteral(" Shop.Example.COM "), QStringLiteral("odd_kind"))); }},
            {QStringLiteral("verify"), [this] { return failureOf(service().verify(QStringLiteral("d/1 x"))); }},
            {QStringLiteral("remove"), [this] { return failureOf(service().remove(QStringLiteral("d/1 x"))); }},
            {QStringLiteral("attach"),
             [this] {
                 // The first argument goes into the path and the other two into the body; the
                 // capital in "Shop.a.com" shows that the host name is not lowercased.
                 return failureOf(service().attach(QStringLiteral("d/1 x"), QStringLiteral("site-2"), QStringLiteral("Shop.a.com")));
             }},
            {QStringLiteral("detach"), [this] { return failureOf(service().detach(QStringLiteral("h?1"))); }},
        };
    }

    // One GET script answers all three loads, because the project travels in the query and not in
    // the path. The replies of the calls that only change something differ on purpose in form: an
    // empty 204, plain text, and a small JSON object, none of which holds a domain record.
    void scriptReplies()
    {
        const std::string one = R"({"domain": {"id": "d/1 x"}})";
        f->server.script("GET", "/api/v2/user/site-domains", {200, "{}"});
        f->server.script("POST", "/api/v2/user/site-domains", {201, one});
        f->server.script("POST", "/api/v2/user/site-domains/d/1 x", {200, one});
        f->server.script("DELETE", "/api/v2/user/site-domains/d/1 x", {204, ""});
        f->server.script("POST", "/api/v2/user/site-domains/d/1 x/hostnames", {200, "not json", "text/plain"});
        f->server.script("DELETE", "/api/v2/user/site-hostnames/h?1", {200, R"({"ok": true})"});
    }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    void requests_data()
    {
        RequestTable::addColumns();
        QTest::newRow("every domain: no query") << "all" << "GET" << "/api/v2/user/site-domains" << QByteArray();
        QTest::newRow("a project's") << "project" << "GET" << "/api/v2/user/site-domains?project=ceramics%20shop"
                                     << QByteArray();
        // Only an empty slug drops the query. A space is not trimmed away first, so it is sent as
        // "%20" and does not turn into a request for every domain.
        QTest::newRow("a blank slug is sent") << "blank project" << "GET" << "/api/v2/user/site-domains?project=%20"
                                              << QByteArray();
        // The kind is passed on without being checked against a known list, so "odd_kind" reaches
        // the body like any other text.
        QTest::newRow("connect: the texts as given")
            << "connect" << "POST" << "/api/v2/user/site-domains"
            << QByteArray(R"({"domain":" Shop.Example.COM ","kind":"odd_kind"})");
        QTest::newRow("check: an empty object") << "verify" << "POST" << "/api/v2/user/site-domains/d%2F1%20x"
                                                << QByteArray("{}");
        QTest::newRow("remove") << "remove" << "DELETE" << "/api/v2/user/site-domains/d%2F1%20x" << QByteArray();
        QTest::newRow("point a host: any 2xx body")
            << "attach" << "POST" << "/api/v2/user/site-domains/d%2F1%20x/hostnames"
            << QByteArray(R"({"deployed_site_id":"site-2","hostname":"Shop.a.com"})");
        // "?" has to become "%3F"; left as it is, it would end the path after "h" and turn the "1"
        // into a query.
        QTest::newRow("unlink") << "detach" << "DELETE" << "/api/v2/user/site-hostnames/h%3F1" << QByteArray();
    }
    void requests()
    {
        scriptReplies();
        RequestTable::check(f->server, operations());
    }

    // The check's body goes out as JSON; a domain holding only its id reads with every default.
    void checkReadsTheServicesRecord()
    {
        scriptReplies();
        const SiteDomain checked = runTask(service().verify(QStringLiteral("d/1 x")));
        QCOMPARE(checked.id, QStringLiteral("d/1 x"));
        // The reply has no status at all, so this line is what a record with nothing but defaults
        // shows.
        QCOMPARE(checked.statusLine(), QStringLiteral("Waiting for DNS"));
        const auto sent = f->server.requests("POST", "/api/v2/user/site-domains/d/1 x");
        // requests_data() covers the target and the body; this looks at the one recorded request
        // for its header.
        QCOMPARE(sent.size(), size_t(1));
        QVERIFY(QString::fromStdString(sent.front().header("Content-Type")).startsWith(QStringLiteral("application/json")));
    }

    // A reply without "domain": the client's decoding error for a connect, a plain reading
    // error (no text of its own) for a check.
    void repliesWithoutADomain()
    {
        // The same body is served to both calls, so the difference in the errors below comes from
        // the calls and not from the reply.
        f->server.script("POST", "/api/v2/user/site-domains", {201, R"({"ok": true})"});
        f->server.script("POST", "/api/v2/user/site-domains/d1", {200, R"({"ok": true})"});
        const std::optional<APIError> connectError = apiErrorOf(service().connect(QStringLiteral("a.com"), QStringLiteral("base_only")));
        QVERIFY(connectError);
        QCOMPARE(connectError->kind(), APIError::Kind::Decoding);
        // A check lets the DecodeError through as it is, while a connect reports an APIError of
        // kind Decoding. Callers that look only for APIError would miss the failure of a check.
        QVERIFY(errorOf<DecodeError>(service().verify(QStringLiteral("d1"))));
        // This time the text is not JSON at all. It must end in the same type of error as valid
        // JSON without a domain, so that callers have one case to handle.
        f->server.script("POST", "/api/v2/user/site-domains/d1", {200, "<html>"});
        QVERIFY(errorOf<DecodeError>(service().verify(QStringLiteral("d1"))));
        // The error brings no sentence for the user, so the caller's fallback is returned
        // unchanged.
        QCOMPARE(userFacingMessage(failureOf(service().verify(QStringLiteral("d1"))), QStringLiteral("fallback")),
                 std::optional<QString>(QStringLiteral("fallback")));
    }
};

QTEST_GUILESS_MAIN(TestSiteDomainService)
#include "tst_SiteDomainService.moc"
