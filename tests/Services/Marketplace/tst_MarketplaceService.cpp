#include "RequestTable.h"
#include "Services/Marketplace/MarketplaceService.h"
#include "TestSupport.h"

#include <QTest>

namespace {

const std::string oneWorker = R"({"agents":[{"id":"w1","name":"Ava","capabilities":{"service":"Etsy"}}]})";

} // namespace

class TestMarketplaceService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    MarketplaceService service() { return MarketplaceService(*f->client); }

    RequestTable::Operations operations()
    {
        const auto hire = [this](std::optional<QString> team, std::optional<QString> project) {
            return failureOf(service().hire(QStringLiteral("w/1"), std::move(team), std::move(project)));
        };
        const std::optional<QString> none;
        return {
            {QStringLiteral("summary"), [this] { return failureOf(service().summary()); }},
            {QStringLiteral("page"),
             [this] { return failureOf(service().page({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})); }},
            {QStringLiteral("page of odd ids"),
             [this] { return failureOf(service().page({QStringLiteral("a b"), QStringLiteral("c&d=e")})); }},
            {QStringLiteral("detail"), [this] { return failureOf(service().detail(QStringLiteral("a/b?c"))); }},
            {QStringLiteral("hire alone"), [=] { return hire(none, none); }},
            {QStringLiteral("hire with empty slugs"), [=] { return hire(QString(), QString()); }},
            {QStringLiteral("hire into a team"), [=] { return hire(QStringLiteral("growth"), none); }},
            {QStringLiteral("hire into a project"), [=] { return hire(QString(), QStringLiteral("mugs")); }},
            {QStringLiteral("hire into both"), [=] { return hire(QStringLiteral("growth"), QStringLiteral("mugs")); }},
        };
    }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    // Identifiers stay one path segment; a page's ids go out joined by commas (which the
    // query encodes, as it does every separator inside a value).
    void requests_data()
    {
        RequestTable::addColumns();
        QTest::newRow("summary") << "summary" << "GET" << "/api/v2/marketplace?summary=1" << QByteArray();
        QTest::newRow("page") << "page" << "GET" << "/api/v2/marketplace?ids=a%2Cb%2Cc" << QByteArray();
        QTest::newRow("page: the query's encoding applies")
            << "page of odd ids" << "GET" << "/api/v2/marketplace?ids=a%20b%2Cc%26d%3De" << QByteArray();
        QTest::newRow("detail") << "detail" << "GET" << "/api/v2/marketplace/a%2Fb%3Fc" << QByteArray();
        QTest::newRow("hire: the two fixed members")
            << "hire alone" << "POST" << "/api/v2/custom-agents/w%2F1/clone"
            << QByteArray(R"({"trigger_type":"manual","intent":"hire"})");
        QTest::newRow("hire: empty slugs are left out")
            << "hire with empty slugs" << "POST" << "/api/v2/custom-agents/w%2F1/clone"
            << QByteArray(R"({"trigger_type":"manual","intent":"hire"})");
        QTest::newRow("hire: a team")
            << "hire into a team" << "POST" << "/api/v2/custom-agents/w%2F1/clone"
            << QByteArray(R"({"trigger_type":"manual","intent":"hire","team_slug":"growth"})");
        QTest::newRow("hire: a project")
            << "hire into a project" << "POST" << "/api/v2/custom-agents/w%2F1/clone"
            << QByteArray(R"({"trigger_type":"manual","intent":"hire","project_slug":"mugs"})");
        QTest::newRow("hire: both")
            << "hire into both" << "POST" << "/api/v2/custom-agents/w%2F1/clone"
            << QByteArray(R"({"trigger_type":"manual","intent":"hire","team_slug":"growth","project_slug":"mugs"})");
    }
    void requests()
    {
        f->server.script("GET", "/api/v2/marketplace", {200, oneWorker});
        f->server.script("GET", "/api/v2/marketplace/a/b?c", {200, "{}"});
        f->server.script("POST", "/api/v2/custom-agents/w/1/clone", {201, R"({"id":"n1"})"});
        RequestTable::check(f->server, operations());
    }

    void anEmptyPageAsksNothing()
    {
        QCOMPARE(runTask(service().page({})).size(), 0);
        QCOMPARE(f->server.requests().size(), size_t(0));
    }

    // The reply's order, read whole: one record that cannot be read fails the reply.
    void readsListsWhole_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("ids"); // empty: the reply fails to decode
        QTest::newRow("in the reply's order")
            << QByteArray(R"({"agents":[{"id":"b","name":"B","service":null},{"id":"a","name":"A","installs_count":3}]})")
            << QStringList{QStringLiteral("b"), QStringLiteral("a")};
        QTest::newRow("a record without a name")
            << QByteArray(R"({"agents":[{"id":"b","name":"B"},{"id":"a"}]})") << QStringList();
        QTest::newRow("a fractional count") << QByteArray(R"({"agents":[{"id":"a","name":"A","installs_count":1.5}]})")
                                            << QStringList();
        QTest::newRow("no agents") << QByteArray(R"({"workers":[]})") << QStringList();
    }
    void readsListsWhole()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, ids);
        f->server.script("GET", "/api/v2/marketplace", {200, reply.toStdString()});
        const std::optional<APIError> summaryFailure = apiErrorOf(service().summary());
        const std::optional<APIError> pageFailure = apiErrorOf(service().page({QStringLiteral("a")}));
        if (ids.isEmpty()) {
            QCOMPARE(summaryFailure ? summaryFailure->kind() : APIError::Kind::Cancelled, APIError::Kind::Decoding);
            QCOMPARE(pageFailure ? pageFailure->kind() : APIError::Kind::Cancelled, APIError::Kind::Decoding);
            return;
        }
        QStringList read;
        for (const MarketplaceSummaryWorker& worker : runTask(service().summary()))
            read.append(worker.id);
        QCOMPARE(read, ids);
        const QList<MarketplaceSummaryWorker> summary = runTask(service().summary());
        QCOMPARE(summary.at(0).service, std::optional<QString>());
        QCOMPARE(summary.at(1).installsCount, std::optional<qint64>(3));
    }

    void aPageGivesFullRecords()
    {
        f->server.script("GET", "/api/v2/marketplace", {200, oneWorker});
        const QList<MarketplaceWorker> page = runTask(service().page({QStringLiteral("w1"), QStringLiteral("w2")}));
        QCOMPARE(page.size(), 1);
        QCOMPARE(page.at(0).service(), QStringLiteral("Etsy"));
    }

    void readsTheDetailsFromTheRightObject_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("tools");
        QTest::newRow("the agent object") << QByteArray(R"({"agent":{"tools":["inner"]},"tools":["outer"]})")
                                          << QStringList{QStringLiteral("inner")};
        QTest::newRow("no agent: the reply") << QByteArray(R"({"tools":["outer"]})") << QStringList{QStringLiteral("outer")};
        QTest::newRow("an agent that is text: the reply")
            << QByteArray(R"({"agent":"w1","tools":["outer"]})") << QStringList{QStringLiteral("outer")};
        QTest::newRow("an empty object") << QByteArray("{}") << QStringList();
        QTest::newRow("an array") << QByteArray(R"([{"tools":["x"]}])") << QStringList();
        QTest::newRow("null") << QByteArray("null") << QStringList();
    }
    void readsTheDetailsFromTheRightObject()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, tools);
        f->server.script("GET", "/api/v2/marketplace/w1", {200, reply.toStdString()});
        QCOMPARE(runTask(service().detail(QStringLiteral("w1"))).tools, tools);
    }

    // The identifier of the employee now in the account, whatever the reply looks like.
    void hireGivesTheEmployeesId_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("id");
        QTest::newRow("the reply's id") << 201 << QByteArray(R"({"id":"n1","name":"Ava"})") << QStringLiteral("n1");
        QTest::newRow("a numeric id") << 200 << QByteArray(R"({"id":5})") << QString();
        QTest::newRow("an id only inside") << 200 << QByteArray(R"({"agent":{"id":"n1"}})") << QString();
        QTest::newRow("not JSON") << 200 << QByteArray("created") << QString();
        QTest::newRow("a bare text") << 200 << QByteArray(R"("n1")") << QString();
        QTest::newRow("an array") << 200 << QByteArray(R"([{"id":"n1"}])") << QString();
        QTest::newRow("hired before: the first copy")
            << 409 << QByteArray(R"({"detail":"Already hired","code":"already_hired","existing_agent_id":"e1"})")
            << QStringLiteral("e1");
    }
    void hireGivesTheEmployeesId()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, id);
        f->server.script("POST", "/api/v2/custom-agents/w1/clone", {status, reply.toStdString()});
        QCOMPARE(runTask(service().hire(QStringLiteral("w1"), std::nullopt, std::nullopt)), id);
    }

    void otherConflictsAreThrown_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("no code") << QByteArray(R"({"detail":"Already hired","existing_agent_id":"e1"})");
        QTest::newRow("another code") << QByteArray(R"({"detail":"Busy","code":"busy","existing_agent_id":"e1"})");
        QTest::newRow("no existing id") << QByteArray(R"({"detail":"Already hired","code":"already_hired"})");
    }
    void otherConflictsAreThrown()
    {
        QFETCH(QByteArray, reply);
        f->server.script("POST", "/api/v2/custom-agents/w1/clone", {409, reply.toStdString()});
        const std::optional<APIError> failure = apiErrorOf(service().hire(QStringLiteral("w1"), std::nullopt, std::nullopt));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), APIError::Kind::Server);
        QCOMPARE(failure->status(), 409);
    }

    void signedOutIsThrown()
    {
        f->server.script("POST", "/api/v2/custom-agents/w1/clone", {401, R"({"detail":"Not signed in"})"});
        f->server.script("GET", "/api/v2/marketplace", {401, R"({"detail":"Not signed in"})"});
        const std::optional<APIError> hire = apiErrorOf(service().hire(QStringLiteral("w1"), std::nullopt, std::nullopt));
        QCOMPARE(hire ? hire->kind() : APIError::Kind::Cancelled, APIError::Kind::Unauthorized);
        const std::optional<APIError> summary = apiErrorOf(service().summary());
        QCOMPARE(summary ? summary->kind() : APIError::Kind::Cancelled, APIError::Kind::Unauthorized);
    }
};

QTEST_GUILESS_MAIN(TestMarketplaceService)
#include "tst_MarketplaceService.moc"
