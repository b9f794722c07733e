// The metrics requests: each one path below the project's metrics with the slug and ids as one
// segment each, the bodies as the service takes them (the month's figures: the core ones always,
// the extended ones only with a number); strict replies fail on a body that is no document,
// lenient ones give none; refusals of the coded requests keep their code.

#include "Core/Foundation/APIError.h"
#include "RequestTable.h"
#include "Services/Metrics/ProjectFinancialKeys.h"
#include "Services/Metrics/ProjectMetricsService.h"
#include "Services/Metrics/ProjectRevenueProviders.h"
#include "TestSupport.h"

#include <QTest>

namespace {
// The slug holds a space and a slash so that encoding shows: pasted raw into a path, the slash
// would split it into two segments.
const QString slug = QStringLiteral("glaze shop/1");
// Scripts are registered under the decoded path, while the rows of requests_data() expect the
// encoded one. That is why the same slug is written "glaze shop/1" here and "glaze%20shop%2F1"
// there.
const std::string decodedBase = "/api/v2/projects/glaze shop/1/metrics";
} // namespace

// The first half is table-driven: a row in requests_data() names an operation, operations() holds
// the call under that name, and requests() compares what went out. The other slots script single
// replies or read the static key tables.
class TestProjectMetricsService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Builds a service per call on the current fixture's client, so it may only be used between
    // init() and cleanup(). The temporary lives to the end of the full expression, which covers
    // the failureOf() or runTask() around it.
    ProjectMetricsService service() { return ProjectMetricsService(*f->client); }

    // The names must match the first value of the rows in requests_data(). The lambdas capture
    // this and not the fixture, so each one reaches the client that is current when it runs.
    RequestTable::Operations operations()
    {
        using Figures = QMap<QString, std::optional<double>>;
        return {
            {QStringLiteral("view"), [this] { return failureOf(service().view(slug, 7)); }},
            {QStringLiteral("record"), [this] { return failureOf(service().recordValue(slug, QStringLiteral("m/1"), 1.25)); }},
            {QStringLiteral("record dated"),
             [this] { return failureOf(service().recordValue(slug, QStringLiteral("m"), -3, QStringLiteral("2026-12-01"))); }},
            {QStringLiteral("pin"), [this] { return failureOf(service().setPinned(slug, QStringLiteral("m/1"), 1)); }},
            {QStringLiteral("unpin"), [this] { return failureOf(service().setPinned(slug, QStringLiteral("m"), std::nullopt)); }},
            {QStringLiteral("accept"), [this] { return failureOf(service().decideProposal(slug, QStringLiteral("p?1"), true)); }},
            {QStringLiteral("dismiss"), [this] { return failureOf(service().decideProposal(slug, QStringLiteral("p"), false)); }},
            {QStringLiteral("month empty"),
             [this] { return failureOf(service().saveFinancialMonth(slug, QStringLiteral("2026-11"), QStringLiteral("SEK"), {})); }},
            {QStringLiteral("month figures"),
             [this] {
                 // One entry for each case: mrr is a core key with a number, cash_balance a core
                 // key without one, new_mrr an extended key without one, paying_customers an
                 // extended key with one. profit has a number but is not a key the service takes,
                 // so it must not be sent.
                 Figures figures{{QStringLiteral("mrr"), 4200.0}, {QStringLiteral("cash_balance"), std::nullopt},
                                 {QStringLiteral("new_mrr"), std::nullopt}, {QStringLiteral("paying_customers"), 61.0},
                                 {QStringLiteral("profit"), 10.0}};
                 return failureOf(service().saveFinancialMonth(slug, QStringLiteral("2026-11"), QStringLiteral("EUR"), figures));
             }},
            {QStringLiteral("connect"),
             [this] { return failureOf(service().connectRevenueSource(slug, QStringLiteral("paddle"), QStringLiteral("k"), QString())); }},
            {QStringLiteral("connect product"),
             [this] {
                 return failureOf(service().connectRevenueSource(slug, QStringLiteral("polar"), QStringLiteral("k"), QStringLiteral("prod")));
             }},
            {QStringLiteral("sync"), [this] { return failureOf(service().syncRevenueSource(slug)); }},
            {QStringLiteral("site new"), [this] { return failureOf(service().saveTrackingSite(slug, QString(), QStringLiteral("Shop"), {})); }},
            {QStringLiteral("site edit"),
             [this] {
                 return failureOf(service().saveTrackingSite(slug, QStringLiteral("s1"), QStringLiteral("Shop"),
                                                             {QStringLiteral("https://shop.example")}));
             }},
            {QStringLiteral("rotate"), [this] { return failureOf(service().rotateTrackingKey(slug, QStringLiteral("s1"))); }},
            {QStringLiteral("manual"),
             [this] {
                 return failureOf(service().createManualMetric(slug, QStringLiteral("Cups"), QStringLiteral("Sold"),
                                                               QStringLiteral("count"), QStringLiteral("higher"), std::nullopt));
             }},
            {QStringLiteral("manual target"),
             [this] {
                 return failureOf(service().createManualMetric(slug, QStringLiteral("Cups"), QString(), QStringLiteral("count"),
                                                               QStringLiteral("lower"), 2.5));
             }},
        };
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and, for requests(), before every row, so no
    // script or recorded request carries over from one row to the next.
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    // The _data suffix ties this to requests(), which runs once for each row. A row gives the
    // operation's name, the HTTP method, the encoded target and the body, in the order of the
    // columns.
    void requests_data()
    {
        RequestTable::addColumns();
        const QString base = QStringLiteral("/api/v2/projects/glaze%20shop%2F1/metrics");
        // The explicit QString(...) matters where Qt's string builder is enabled: the sum would
        // then have a builder type, and a column accepts only its exact type.
        QTest::newRow("the document over a window") << "view" << "GET" << QString(base + QStringLiteral("?window=7")) << QByteArray();
        QTest::newRow("a value") << "record" << "PUT" << QString(base + QStringLiteral("/m%2F1/value")) << QByteArray(R"({"value":1.25})");
        // The optional date adds a key to the body instead of changing the path. Expected bodies
        // list their keys alphabetically, the order in which QJsonDocument writes an object.
        QTest::newRow("a dated value") << "record dated" << "PUT" << QString(base + QStringLiteral("/m/value"))
                                       << QByteArray(R"({"effective_date":"2026-12-01","value":-3})");
        QTest::newRow("pin at one") << "pin" << "PATCH" << QString(base + QStringLiteral("/m%2F1")) << QByteArray(R"({"pinned_rank":1})");
        // A missing rank travels as an explicit null, since it is the null that asks for the
        // unpinning. Compare the product, the origins and the target below, where a missing value
        // drops the key.
        QTest::newRow("unpin: null") << "unpin" << "PATCH" << QString(base + QStringLiteral("/m")) << QByteArray(R"({"pinned_rank":null})");
        // An unencoded "?" would end the path at "p" and turn "1" into a query, so the request
        // would name another proposal.
        QTest::newRow("accept") << "accept" << "POST" << QString(base + QStringLiteral("/proposals/p%3F1")) << QByteArray(R"({"action":"accept"})");
        QTest::newRow("dismiss") << "dismiss" << "POST" << QString(base + QStringLiteral("/proposals/p")) << QByteArray(R"({"action":"dismiss"})");
        // An empty map still sends the four core keys as null.
        QTest::newRow("a month without figures clears the core ones")
            << "month empty" << "PUT" << QString(base + QStringLiteral("/financials"))
            << QByteArray(R"({"currency":"SEK","month":"2026-11","values":{"cash_balance":null,"expenses":null,"mrr":null,"revenue":null}})");
        // Of the five figures given, mrr 4200 and paying_customers 61 arrive as numbers.
        // cash_balance was given without a number, while expenses and revenue were not given at
        // all; all three end up as null, so the service treats both cases alike for core keys.
        QTest::newRow("extended only with a number, others dropped")
            << "month figures" << "PUT" << QString(base + QStringLiteral("/financials"))
            << QByteArray(R"({"currency":"EUR","month":"2026-11","values":{"cash_balance":null,"expenses":null,"mrr":4200,"paying_customers":61,"revenue":null}})");
        // The empty product string leaves product_id out; it is not sent as "".
        QTest::newRow("connect without a product") << "connect" << "PUT" << QString(base + QStringLiteral("/revenue-source"))
                                                   << QByteArray(R"({"api_key":"k","provider":"paddle"})");
        QTest::newRow("connect with a product") << "connect product" << "PUT" << QString(base + QStringLiteral("/revenue-source"))
                                                << QByteArray(R"({"api_key":"k","product_id":"prod","provider":"polar"})");
        // The call has no arguments beyond the slug, yet it sends an empty JSON object and not an
        // empty body.
        QTest::newRow("sync") << "sync" << "POST" << QString(base + QStringLiteral("/revenue-source/sync")) << QByteArray("{}");
        // Both the empty id and the empty origin list are left out, so the request carries no id
        // at all.
        QTest::newRow("a new site: the name alone") << "site new" << "PUT" << QString(base + QStringLiteral("/tracker"))
                                                    << QByteArray(R"({"name":"Shop"})");
        QTest::newRow("a site with id and origins") << "site edit" << "PUT" << QString(base + QStringLiteral("/tracker"))
                                                    << QByteArray("{\"id\":\"s1\",\"name\":\"Shop\",\"origins\":[\"https:\x2f/shop.example\"]}");
        QTest::newRow("rotate") << "rotate" << "POST" << QString(base + QStringLiteral("/tracker/rotate")) << QByteArray(R"({"site_id":"s1"})");
        QTest::newRow("a metric without a target") << "manual" << "POST" << QString(base + QStringLiteral("/manual"))
            << QByteArray(R"({"definition":"Sold","direction":"higher","label":"Cups","unit":"count"})");
        // Empty text and an absent number differ: the empty definition is sent as "", whereas the
        // row above has no target key at all.
        QTest::newRow("a metric with a target") << "manual target" << "POST" << QString(base + QStringLiteral("/manual"))
            << QByteArray("{\"definition\":\"\",\"direction\":\"lower\",\"label\":\"Cups\",\"target\":2.5,\"unit\":\"count\"}");
    }
    void requests()
    {
        // Four methods times thirteen paths give 52 scripts with the same reply, so a call with
        // the wrong method is still answered. A raw slug would decode to the same path too; only
        // the comparison with the row tells them apart.
        for (const char* method : {"GET", "PUT", "PATCH", "POST"})
            for (const std::string path : {"", "/m/1/value", "/m/value", "/m/1", "/m", "/proposals/p?1", "/proposals/p",
                                           "/financials", "/revenue-source", "/revenue-source/sync", "/tracker",
                                           "/tracker/rotate", "/manual"})
                f->server.script(method, decodedBase + path, {200, "{}"});
        RequestTable::check(f->server, operations());
    }

    // Each script has to come before the call it serves. The same method and path are scripted
    // again further down with another reply, so moving a call past the next script changes what it
    // receives.
    void strictAndLenientReplies()
    {
        // Strict: a body that is no document fails; lenient: the write went through, no document.
        f->server.script("PATCH", "/api/v2/projects/a/metrics/m", {200, "not json"});
        // The status is 200, so only the unreadable body can cause the failure. Pinning is strict
        // although it is a write.
        QVERIFY(failureOf(service().setPinned(QStringLiteral("a"), QStringLiteral("m"), 1)));
        // This body is valid JSON, so view() refuses it for its content and not its syntax. The
        // path is scripted without a query although the call adds window=30.
        f->server.script("GET", "/api/v2/projects/a/metrics", {200, R"({"metrics": [{"id": "m"}]})"});
        QVERIFY(failureOf(service().view(QStringLiteral("a"), 30)));
        f->server.script("POST", "/api/v2/projects/a/metrics/tracker/rotate", {200, "<html>"});
        // The result is an optional: empty means that the request succeeded without a readable
        // document. Callers have to test it before use and must not take it for a failed rotation.
        QVERIFY(!runTask(service().rotateTrackingKey(QStringLiteral("a"), QStringLiteral("s"))));
        f->server.script("POST", "/api/v2/projects/a/metrics/tracker/rotate", {200, R"({"currency": "SEK"})"});
        // The same call with a readable body yields the document, and an object with a single key
        // is enough for that.
        QCOMPARE(runTask(service().rotateTrackingKey(QStringLiteral("a"), QStringLiteral("s")))->currency,
                 std::optional<QString>(QStringLiteral("SEK")));
        // A failure of a lenient request is still a failure.
        f->server.script("POST", "/api/v2/projects/a/metrics/revenue-source/sync", {502, errorBody("Paddle did not answer")});
        const auto sync = apiErrorOf(service().syncRevenueSource(QStringLiteral("a")));
        // QVERIFY leaves the function when it fails, so the lines below dereference the error only
        // if there is one.
        QVERIFY(sync);
        QCOMPARE(sync->status(), 502);
        QCOMPARE(sync->message(), std::optional<QString>(QStringLiteral("Paddle did not answer")));
        // The coded ones keep the refusal's code.
        f->server.script("PATCH", "/api/v2/projects/a/metrics/m",
                         {409, R"({"error": "Five KPIs are pinned already.", "code": "pin_limit"})"});
        // codedErrorOf() gives the error with its code, which lets a caller tell one 409 from
        // another without reading the message.
        const auto pin = codedErrorOf(service().setPinned(QStringLiteral("a"), QStringLiteral("m"), 1));
        QVERIFY(pin);
        QCOMPARE(pin->code, QStringLiteral("pin_limit"));
        f->server.script("POST", "/api/v2/projects/a/metrics/proposals/p", {409, R"({"error": "Answered.", "code": "proposal_decided"})"});
        QVERIFY(codedErrorOf(service().decideProposal(QStringLiteral("a"), QStringLiteral("p"), true)));
    }

    void keyTables()
    {
        // The list comparison includes the order, which is not the alphabetical one of the request
        // bodies.
        QCOMPARE(ProjectFinancialKeys::core(), (QStringList{"mrr", "revenue", "expenses", "cash_balance"}));
        QCOMPARE(ProjectFinancialKeys::label(QStringLiteral("cash_balance")), QStringLiteral("Cash balance"));
        QCOMPARE(ProjectFinancialKeys::label(QStringLiteral("churned_mrr")), QStringLiteral("Churned MRR"));
        // Underscores become spaces and each word keeps only its first capital, so "MARGIN" turns
        // into "Margin". That rule alone would give "Churned Mrr" for the key above, so MRR is
        // handled apart.
        QCOMPARE(ProjectFinancialKeys::label(QStringLiteral("gross_MARGIN_pct")), QStringLiteral("Gross Margin Pct"));
        // Adding a provider breaks this count. Six different keys are looked up below, so at least
        // one of them gets its text without being in the list.
        QCOMPARE(ProjectRevenueProviders::all().size(), 5);
        QCOMPARE(ProjectRevenueProviders::label(QStringLiteral("dodo")), QStringLiteral("Dodo Payments"));
        QCOMPARE(ProjectRevenueProviders::label(QStringLiteral("stripe")), QStringLiteral("Stripe"));
        QCOMPARE(ProjectRevenueProviders::keyPlaceholder(QStringLiteral("dodo")), QStringLiteral("API key"));
        // U+2026 is the single ellipsis character, so three dots would not pass. These four
        // placeholders are cut off with it, unlike the plain one for dodo.
        for (const QString& key : {QStringLiteral("paddle"), QStringLiteral("creem"), QStringLiteral("polar"), QStringLiteral("lemonsqueezy")})
            QVERIFY(ProjectRevenueProviders::keyPlaceholder(key).endsWith(QChar(0x2026)));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc file has to be
// included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestProjectMetricsService)
#include "tst_ProjectMetricsService.moc"
