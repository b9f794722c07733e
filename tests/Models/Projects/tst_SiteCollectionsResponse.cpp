// What the forms of a project's sites collect, read from the service's reply: every field
// with its fallback, ids kept to the digit, and lists that one unreadable item empties.

#include "Core/Foundation/DecodeError.h"
#include "Models/Projects/SiteCollectionsResponse.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Text that is not a JSON object comes out as an empty object, so a typing slip in a sample looks
// like a reply with nothing in it.
QJsonValue parsed(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

// The tests go from a complete item to a bare one, then to single odd members, and last to a reply
// of the wrong kind.
class TestSiteCollectionsResponse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fullItem()
    {
        // The id is sent as a number and the received count as text, the reverse of the types they
        // are kept in.
        const auto reply = SiteCollectionsResponse::fromJson(parsed(R"({"collections":[{
            "id": 9007199254740993, "collection": "Wholesale inquiries", "status": "active",
            "table_id": "tbl_1", "table_name": "Wholesale leads",
            "columns": [{"id": "c1", "name": "Email", "type": "email"}, {"id": "c2", "name": "Name", "type": "text"}],
            "received_count": "14", "last_received_at": "2026-12-17T16:42:10Z"}]})"));
        QCOMPARE(reply.collections.size(), 1);
        const SiteCollection& c = reply.collections.at(0);
        // This is 2 to the power 53 plus 1, the first whole number a double cannot hold. Read
        // through a double it would end in 2.
        QCOMPARE(c.id, QStringLiteral("9007199254740993"));
        QCOMPARE(c.tableID, std::optional<QString>(QStringLiteral("tbl_1")));
        QCOMPARE(c.columns, (QList<SiteCollection::Column>{{"c1", "Email", "email"}, {"c2", "Name", "text"}}));
        QVERIFY(c.isActive());
        // Writing the item out and reading it again must give an equal one, so toJson has to use
        // keys and types that fromJson accepts.
        QCOMPARE(SiteCollection::fromJson(c.toJson()), c);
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
        // Text and whole numbers both serve as an id, even side by side in one list.
        QTest::newRow("only ids") << QByteArray(R"({"collections":[{"id":"a"},{"id":2}]})") << 2;
        // The first item is fine and is still dropped: the count is 0, not 1, and nothing is
        // thrown.
        QTest::newRow("one item without an id empties the list")
            << QByteArray(R"({"collections":[{"id":"a"},{"collection":"x"}]})") << 0;
        // A number with a fraction is not cut to 1; it counts as a missing id and empties the
        // list.
        QTest::newRow("a fractional id is no id") << QByteArray(R"({"collections":[{"id":1.5}]})") << 0;
    }
    void listAsAWhole()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, count);
        QCOMPARE(SiteCollectionsResponse::fromJson(parsed(reply.constData())).collections.size(), count);
    }

    void onlyAnId()
    {
        const SiteCollection c = SiteCollection::fromJson(parsed(R"({"id": "a"})"));
        QCOMPARE(c.collection, QString());
        // Without a status the collection is inactive, so it cannot pass for one that is
        // collecting.
        QCOMPARE(c.status, QStringLiteral("inactive"));
        QVERIFY(!c.isActive());
        // Missing texts for the table and the last receipt stay absent, whereas the collection
        // name above becomes an empty string.
        QCOMPARE(c.tableID, std::nullopt);
        QCOMPARE(c.tableName, std::nullopt);
        QVERIFY(c.columns.isEmpty());
        QCOMPARE(c.receivedCount, 0);
        QCOMPARE(c.lastReceivedAt, std::nullopt);
        QCOMPARE(SiteCollection::fromJson(c.toJson()), c);
    }

    void members_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("status");
        QTest::newRow("a count as text") << QByteArray(R"({"id":"a","received_count":"12"})") << qint64(12) << 0 << "inactive";
        // The fraction is cut and not rounded: 12.9 gives 12.
        QTest::newRow("a count with a fraction") << QByteArray(R"({"id":"a","received_count":12.9})") << qint64(12) << 0 << "inactive";
        QTest::newRow("a count that is no number") << QByteArray(R"({"id":"a","received_count":"many"})") << qint64(0) << 0 << "inactive";
        // Columns are all or nothing: the readable first one goes too. The damage stops there, as
        // the item itself still reads.
        QTest::newRow("a column without a type empties the columns")
            << QByteArray(R"({"id":"a","columns":[{"id":"c1","name":"Email","type":"email"},{"id":"c2","name":"Name"}]})")
            << qint64(0) << 0 << "inactive";
        QTest::newRow("a column that is not an object empties the columns")
            << QByteArray(R"({"id":"a","columns":[{"id":"c1","name":"Email","type":"email"},"odd"]})") << qint64(0) << 0 << "inactive";
        // A column's id must be text; the leniency towards numeric ids applies to the collection
        // and not to its columns.
        QTest::newRow("a column whose id is a number empties the columns")
            << QByteArray(R"({"id":"a","columns":[{"id":3,"name":"Email","type":"email"}]})") << qint64(0) << 0 << "inactive";
        QTest::newRow("columns that are not a list") << QByteArray(R"({"id":"a","columns":{"id":"c1"}})") << qint64(0) << 0 << "inactive";
        QTest::newRow("readable columns") << QByteArray(R"({"id":"a","columns":[{"id":"c1","name":"Email","type":"email"}]})")
                                          << qint64(0) << 1 << "inactive";
        QTest::newRow("a status of another type") << QByteArray(R"({"id":"a","status":1})") << qint64(0) << 0 << "inactive";
        // The status is kept as sent and compared with its case, so "Active" is not active. That
        // is why the last check in members() holds for this row too.
        QTest::newRow("a capital Active stays as sent") << QByteArray(R"({"id":"a","status":"Active"})") << qint64(0) << 0 << "Active";
    }
    void members()
    {
        QFETCH(QByteArray, item);
        QFETCH(qint64, count);
        QFETCH(int, columns);
        QFETCH(QString, status);
        const SiteCollection c = SiteCollection::fromJson(parsed(item.constData()));
        QCOMPARE(c.receivedCount, count);
        QCOMPARE(c.columns.size(), columns);
        QCOMPARE(c.status, status);
        QVERIFY(!c.isActive());
    }

    void notAnObject()
    {
        // The value is built directly because parsed() would turn it into an object. A missing
        // list is forgiven, but a reply that is no object at all throws.
        QVERIFY_THROWS_EXCEPTION(DecodeError, SiteCollectionsResponse::fromJson(QJsonValue(QStringLiteral("none"))));
    }
};

QTEST_GUILESS_MAIN(TestSiteCollectionsResponse)
#include "tst_SiteCollectionsResponse.moc"
