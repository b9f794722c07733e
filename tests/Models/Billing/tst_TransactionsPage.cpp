/*
 * Checks how TransactionsPage::fromJson() reads a page of bookings. It is forgiving about the
 * total and about a list that is missing or null, but strict about the list's type and its
 * entries, where a bad one raises DecodeError for the whole page. The tests send JSON text through
 * read(), which parses it and then decodes it.
 */
#include "Models/Billing/TransactionsPage.h"
#include "Models/Json/JsonDecode.h"

#include <QTest>

// Lets the optional number travel through addColumn() and QFETCH, which handle test values by
// their meta type.
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

TransactionsPage read(const QByteArray& json)
{
    return TransactionsPage::fromJson(Json::parseDocument(json));
}

// A booking that reads. total() wraps it in a list, and unreadable() sets it before a broken entry
// to show that a good one does not save the page.
const QByteArray booking = R"({"id": "t1", "type": "charge", "amount_usd": -1, "balance_after": 0})";

} // namespace

class TestTransactionsPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void total_data()
    {
        QTest::addColumn<QByteArray>("total"); // the member's JSON, or empty when missing
        QTest::addColumn<std::optional<qint64>>("expected");
        QTest::newRow("an integer") << QByteArray("120") << std::optional<qint64>(120);
        // The fraction is dropped, not rounded: 120.9 gives 120, not 121.
        QTest::newRow("a fraction is cut") << QByteArray("120.9") << std::optional<qint64>(120);
        QTest::newRow("text holding a number") << QByteArray(R"("75")") << std::optional<qint64>(75);
        QTest::newRow("text holding no number") << QByteArray(R"("many")") << std::optional<qint64>();
        QTest::newRow("a flag") << QByteArray("true") << std::optional<qint64>();
        QTest::newRow("null") << QByteArray("null") << std::optional<qint64>();
        QTest::newRow("missing") << QByteArray() << std::optional<qint64>();
    }
    void total()
    {
        QFETCH(QByteArray, total);
        QFETCH(std::optional<qint64>, expected);
        // An empty column leaves the whole member out, which is a different case from a total of
        // null.
        const QByteArray member = total.isEmpty() ? QByteArray() : QByteArray(R"(, "total": )") + total;
        const TransactionsPage page = read(R"({"transactions": [)" + booking + "]" + member + "}");
        QCOMPARE(page.total, expected);
        // The list must read whatever became of the total: an unusable total costs no bookings.
        QCOMPARE(page.transactions.size(), 1);
    }

    void emptyPages_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("no list") << QByteArray(R"({"total": 3})");
        QTest::newRow("a null list") << QByteArray(R"({"transactions": null})");
        QTest::newRow("an empty list") << QByteArray(R"({"transactions": []})");
    }
    void emptyPages()
    {
        QFETCH(QByteArray, json);
        QVERIFY(read(json).transactions.isEmpty());
    }

    // A list that is there but does not read is a failed page, never an empty one.
    void unreadable_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("a list that is an object") << QByteArray(R"({"transactions": {}, "total": 1})");
        QTest::newRow("a list that is text") << QByteArray(R"({"transactions": "none"})");
        QTest::newRow("one entry without an id")
            << QByteArray(R"({"transactions": [)" + booking + R"(, {"type": "charge", "amount_usd": -1, "balance_after": 0}]})");
        // Text is refused for an amount, although the total takes "75" as a number.
        QTest::newRow("one amount as text")
            << QByteArray(R"({"transactions": [{"id": "t", "type": "charge", "amount_usd": "-1", "balance_after": 0}]})");
        QTest::newRow("a list body") << QByteArray("[]");
    }
    void unreadable()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(DecodeError, read(json));
    }
};

QTEST_APPLESS_MAIN(TestTransactionsPage)
#include "tst_TransactionsPage.moc"
