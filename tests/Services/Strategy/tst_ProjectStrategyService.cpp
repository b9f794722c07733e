// The strategy requests: one path per project with the slug as one segment, the read without
// a query, the answers as exactly two texts; replies read by the records' rules and failures
// passed on as the client's.

#include "Core/Foundation/APIError.h"
#include "RequestTable.h"
#include "Services/Strategy/ProjectStrategyService.h"
#include "TestSupport.h"

#include <QTest>

// The table slots check what is sent, and repliesAndFailures() checks what comes back. init()
// supplies a new server and client before each slot and each row.
class TestProjectStrategyService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    ProjectStrategyService service() { return ProjectStrategyService(*f->client); }

    // The names are matched by the first column of requests_data(). The lambdas copy the slug
    // because they run after this function has returned.
    RequestTable::Operations operations()
    {
        // A space and a slash in one slug: both have to be escaped, giving ceramics%20shop%2F1 as
        // a single segment.
        const QString slug = QStringLiteral("ceramics shop/1");
        return {
            {QStringLiteral("state"), [this, slug] { return failureOf(service().state(slug)); }},
            {QStringLiteral("accept"), [this, slug] { return failureOf(service().accept(slug, QStringLiteral("prop 41"))); }},
            {QStringLiteral("accept empty"), [this, slug] { return failureOf(service().accept(slug, QString())); }},
            {QStringLiteral("dismiss"), [this, slug] { return failureOf(service().dismiss(slug, QStringLiteral("p"))); }},
        };
    }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    void requests_data()
    {
        RequestTable::addColumns();
        const char* path = "/api/v2/projects/ceramics%20shop%2F1/strategy";
        QTest::newRow("the read: no query, no body") << "state" << "GET" << path << QByteArray();
        QTest::newRow("accept") << "accept" << "POST" << path << QByteArray(R"({"action":"accept","proposal_id":"prop 41"})");
        QTest::newRow("an empty id is still sent") << "accept empty" << "POST" << path
                                                   << QByteArray(R"({"action":"accept","proposal_id":""})");
        QTest::newRow("dismiss") << "dismiss" << "POST" << path << QByteArray(R"({"action":"dismiss","proposal_id":"p"})");
    }
    void requests()
    {
        // The scripted path is the decoded one, with a plain space and slash, unlike the target
        // expected in the table.
        f->server.script("GET", "/api/v2/projects/ceramics shop/1/strategy", {200, "{}"});
        f->server.script("POST", "/api/v2/projects/ceramics shop/1/strategy", {200, "{}"});
        RequestTable::check(f->server, operations());
    }

    void repliesAndFailures()
    {
        // base_version arrives as the text "3" and is still read as the number 3. The reply has no
        // "active" member, which leaves that part of the state empty.
        f->server.script("GET", "/api/v2/projects/a/strategy", {200, R"({"pending": {"id": "p1", "base_version": "3"}})"});
        const ProjectStrategyState state = runTask(service().state(QStringLiteral("a")));
        QCOMPARE(state.pending->baseVersion, 3);
        QVERIFY(!state.active);

        // The path is scripted again right before each call, so that every call gets the reply
        // meant for it.
        f->server.script("POST", "/api/v2/projects/a/strategy", {401, errorBody("Not signed in")});
        QVERIFY(isUnauthorized(failureOf(service().accept(QStringLiteral("a"), QStringLiteral("p1")))));
        f->server.script("POST", "/api/v2/projects/a/strategy", {500, errorBody("Strategy engine down")});
        const std::exception_ptr server = failureOf(service().dismiss(QStringLiteral("a"), QStringLiteral("p1")));
        // The message from the server's error body reaches the user, and the fallback text is not
        // used.
        QCOMPARE(userFacingMessage(server, QStringLiteral("fallback")), std::optional<QString>(QStringLiteral("Strategy engine down")));
        // Valid JSON is not enough: a list where an object is expected is a failure, even with
        // status 200.
        f->server.script("GET", "/api/v2/projects/a/strategy", {200, "[]"});
        QVERIFY(failureOf(service().state(QStringLiteral("a"))));
        // One accept and one dismiss make two requests. A third would mean that a 401 or a 500 is
        // sent again.
        QCOMPARE(f->server.requests("POST", "/api/v2/projects/a/strategy").size(), size_t(2));
    }
};

QTEST_GUILESS_MAIN(TestProjectStrategyService)
#include "tst_ProjectStrategyService.moc"
