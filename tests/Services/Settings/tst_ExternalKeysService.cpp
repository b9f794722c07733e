/*
 * Runs the calls of ExternalKeysService against a loopback server and checks both sides: the
 * values or errors the caller gets, and the requests the server recorded. Where a reply matters,
 * it is set up on the server before the call runs. The two lists are strict, and one bad entry
 * fails the whole call with a decoding error. Adding and removing need only a success status,
 * whatever the body holds.
 */
#include "Services/Settings/ExternalKeysService.h"

#include "SoleRequest.h"
#include "TestSupport.h"

#include <QTest>

// The outside-keys client: the two lists read whole and in the service's order, the add body
// exactly as typed, and the removed key's id kept inside one path segment.
class TestExternalKeysService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

private Q_SLOTS:
    // A new server for every test and data row starts with an empty record, which the checks for
    // exactly one request, or none, rely on.
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    void catalogInOrder()
    {
        // The order is deliberately not alphabetical, so a client that sorted the entries would
        // fail.
        f->server.script("GET", "/api/v2/user/external-api-keys/catalog",
                         {200, R"({"entries":[{"slug":"openweather","label":"OpenWeather","summary":"Forecasts"},)"
                               R"({"slug":"airtable","label":"Airtable","summary":null,"base_url":)" "\"https://api.airtable.com\"}]}"});
        const QList<ExternalApiCatalogEntry> entries = runTask(ExternalKeysService(*f->client).catalog());
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].slug, QStringLiteral("openweather"));
        QCOMPARE(entries[0].summary, std::optional<QString>(QStringLiteral("Forecasts")));
        QCOMPARE(entries[1].label, QStringLiteral("Airtable"));
        // A null summary reads as absent, not as an empty text.
        QVERIFY(!entries[1].summary);
        const QString mismatch = soleRequestMismatch(f->server, QStringLiteral("GET"),
                                                     QStringLiteral("/api/v2/user/external-api-keys/catalog"), {});
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void keysInOrder()
    {
        // k_2 comes before k_1, so sorting by id would show. Each key also leaves out a field the
        // other has, label or is_valid, and both must still read.
        f->server.script("GET", "/api/v2/user/external-api-keys",
                         {200, R"({"external_api_keys":[{"id":"k_2","slug":"serpapi","is_valid":false},)"
                               R"({"id":"k_1","slug":"airtable","label":"Airtable base"}]})"});
        const QList<ExternalApiKey> keys = runTask(ExternalKeysService(*f->client).list());
        QCOMPARE(keys.size(), 2);
        QCOMPARE(keys[0].id, QStringLiteral("k_2"));
        QCOMPARE(keys[0].isValid, std::optional<bool>(false));
        QCOMPARE(keys[1].label, std::optional<QString>(QStringLiteral("Airtable base")));
    }

    void unreadableReplies_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        const QString catalog = QStringLiteral("/api/v2/user/external-api-keys/catalog");
        const QString keys = QStringLiteral("/api/v2/user/external-api-keys");
        QTest::newRow("catalogue without entries") << catalog << QByteArray("{}");
        QTest::newRow("catalogue entries null") << catalog << QByteArray(R"({"entries":null})");
        // The first entry is sound, yet the call has to fail: a bad entry is not skipped to return
        // a shorter list.
        QTest::newRow("an entry without label")
            << catalog << QByteArray(R"({"entries":[{"slug":"a","label":"A"},{"slug":"b"}]})");
        QTest::newRow("keys missing, another list present") << keys << QByteArray(R"({"entries":[]})");
        QTest::newRow("a key without slug") << keys << QByteArray(R"({"external_api_keys":[{"id":"k_1"}]})");
        // is_valid may be left out, but when present it must be a JSON boolean; the text "yes" is
        // not converted.
        QTest::newRow("validity not a flag")
            << keys << QByteArray(R"({"external_api_keys":[{"id":"k_1","slug":"a","is_valid":"yes"}]})");
    }
    void unreadableReplies()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        f->server.script("GET", path.toStdString(), {200, reply.toStdString()});
        const ExternalKeysService service(*f->client);
        std::optional<APIError> error;
        if (path.endsWith(QLatin1String("/catalog")))
            error = apiErrorOf(service.catalog());
        else
            error = apiErrorOf(service.list());
        // The status is 200 in every row, so the error can only come from reading the body, and
        // its kind has to say so.
        QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));
    }

    void addSendsTheKeyAsTyped()
    {
        // This reply lacks a slug and would not read as a key; the add succeeds all the same.
        f->server.script("POST", "/api/v2/user/external-api-keys", {200, R"({"id":"k_9","whatever":[1,2]})"});
        // The leading spaces and the tab must arrive untrimmed. The tab is a real character here
        // and the JSON escape \t in the expected body.
        runTask(ExternalKeysService(*f->client).add(QStringLiteral("serpapi"), QStringLiteral("  sk live 42\t")));
        const QString mismatch =
            soleRequestMismatch(f->server, QStringLiteral("POST"), QStringLiteral("/api/v2/user/external-api-keys"),
                                R"({"suggestion_id":"serpapi","key":"  sk live 42\t"})");
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void removeKeepsTheIdInOneSegment_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("plain") << QStringLiteral("k_12");
        QTest::newRow("a slash") << QStringLiteral("k/12");
        // Sent unescaped, the question mark would cut the path at "k" and start a query; the
        // checks on path and raw query would both notice.
        QTest::newRow("query and fragment") << QStringLiteral("k?x=1#y");
    }
    void removeKeepsTheIdInOneSegment()
    {
        QFETCH(QString, id);
        // Any path under the keys answers, so an id that escaped its segment would show in the path.
        f->server.route("DELETE", "/api/v2/user/external-api-keys/.*", [](const httplib::Request&, httplib::Response& res) {
            res.status = 200;
            res.set_content("not json", "text/plain");
        });
        runTask(ExternalKeysService(*f->client).remove(id));
        const auto requests = f->server.requests();
        QCOMPARE(requests.size(), size_t(1));
        QCOMPARE(QString::fromStdString(requests[0].method), QStringLiteral("DELETE"));
        // This path is already decoded, so "k/12" would look the same whether or not its slash was
        // escaped. The check on the raw target below tells them apart.
        QCOMPARE(QString::fromStdString(requests[0].path), QStringLiteral("/api/v2/user/external-api-keys/") + id);
        QCOMPARE(QString::fromStdString(requests[0].rawQuery()), QString());
        // The prefix up to and including the slash before the id is 31 characters long, so what
        // remains is the id as sent, for example k%2F12.
        QVERIFY(!QString::fromStdString(requests[0].target).mid(31).contains(QLatin1Char('/')));
    }

    // An id that would climb out of the keys once decoded is refused before anything is sent.
    void removeRefusesADotSegment()
    {
        // Escaping the slash is not enough here: decoded and resolved, the path would become
        // /api/v2/user/catalog, outside the keys.
        const auto error = apiErrorOf(ExternalKeysService(*f->client).remove(QStringLiteral("../catalog")));
        QVERIFY(error);
        QVERIFY(f->server.requests().empty());
    }
};

QTEST_GUILESS_MAIN(TestExternalKeysService)
#include "tst_ExternalKeysService.moc"
