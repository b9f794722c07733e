// What the forms of a project's sites collect, read from the service's reply: every field
// with its fallback, ids kept to the digit, and a list that one unreadable item empties.

#include "Models/Projects/SiteCollectionsResponse.h"
#include "Net/Http/DecodeError.h"

#include <QJsonDocument>
#include <QTest>

namespace {

QJsonValue parsed(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

class TestSiteCollectionsResponse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fullItem()
    {
        const auto reply = SiteCollectionsResponse::fromJson(parsed(R"({"collections":[{
            "id": 9007199254740993, "collection": "Wholesale inquiries", "status": "active",
            "table_id": "tbl_1", "table_name": "Wholesale leads",
            "columns": [{"id": "c1", "name": "Email", "type": "email"}, "odd", {"name": "no id"}],
            "received_count": "14", "last_received_at": "2026-12-17T16:42:10Z"}]})"));
        QCOMPARE(reply.collections.size(), 1);
        const SiteCollection& c = reply.collections.at(0);
        QCOMPARE(c.id, QStringLiteral("9007199254740993"));
        QCOMPARE(c.tableID, std::optional<QString>(QStringLiteral("tbl_1")));
        QCOMPARE(c.columns, (QList<SiteCollection::Column>{{"c1", "Email", "email"}}));
        QCOMPARE(c.receivedCount, 14);
        QCOMPARE(c.lastReceivedAt, std::optional<QString>(QStringLiteral("2026-12-17T16:42:10Z")));
    }

    // Only the id is required; whatever else is missing or odd falls back.
    void listAsAWhole_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("count");
        QTest::newRow("no list") << QByteArray("{}") << 0;
        QTest::newRow("a null list") << QByteArray(R"({"collections":null})") << 0;
        QTest::newRow("only ids") << QByteArray(R"({"collections":[{"id":"a"},{"id":2}]})") << 2;
        QTest::newRow("one item without an id empties the list")
            << QByteArray(R"({"collections":[{"id":"a"},{"collection":"x"}]})") << 0;
        QTest::newRow("a fractional id is no id") << QByteArray(R"({"collections":[{"id":1.5}]})") << 0;
    }
    void listAsAWhole()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, count);
        QCOMPARE(SiteCollectionsResponse::fromJson(parsed(reply.constData())).collections.size(), count);
    }

    void notAnObject()
    {
        QVERIFY_THROWS_EXCEPTION(DecodeError, SiteCollectionsResponse::fromJson(QJsonValue(QStringLiteral("none"))));
    }
};

QTEST_GUILESS_MAIN(TestSiteCollectionsResponse)
#include "tst_SiteCollectionsResponse.moc"
