/*
 * Checks that a reply of table rows is refused when a required member is missing or of the wrong
 * type, and that cell values arrive unchanged. strictDecoding() asks only whether decoded() gave a
 * value. cellsKeepTheirKinds() reads one richer reply, inspects its cells, then sends it through
 * toJson() and back.
 */
#include "Models/Artifacts/ChatTableRowsResponse.h"

#include "Decoded.h"

#include <QJsonDocument>
#include <QTest>

// The rows reply is read strictly, and each cell keeps its JSON kind.
class TestChatTableRowsResponse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void strictDecoding_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        QTest::newRow("empty with total 0") << R"({"rows":[],"total":0})" << true;
        // The total is required even without rows; it is not worked out from the length of the
        // list.
        QTest::newRow("empty without total") << R"({"rows":[]})" << false;
        QTest::newRow("total null") << R"({"rows":[],"total":null})" << false;
        // The total is a whole number: 1.5 fails the reply instead of being cut to 1.
        QTest::newRow("total with a fraction") << R"({"rows":[],"total":1.5})" << false;
        // A row id must be text; 7 is not converted to "7".
        QTest::newRow("numeric row id") << R"({"rows":[{"id":7,"data":{}}],"total":1})" << false;
        QTest::newRow("row without data") << R"({"rows":[{"id":"7"}],"total":1})" << false;
        QTest::newRow("data a list") << R"({"rows":[{"id":"7","data":[]}],"total":1})" << false;
        QTest::newRow("rows missing") << R"({"total":3})" << false;
    }
    void strictDecoding()
    {
        QFETCH(QString, json);
        QFETCH(bool, reads);
        QCOMPARE(decoded<ChatTableRowsResponse>(json).has_value(), reads);
    }

    void cellsKeepTheirKinds()
    {
        // The total is 2^53 + 1, the first whole number a double cannot hold, so it shows whether
        // the count stays a 64-bit integer all the way from text to field.
        const auto reply = decoded<ChatTableRowsResponse>(
            QStringLiteral(R"({"rows":[{"id":"7","data":{"n":12.5,"l":["a","b"],"z":null,"extra":{"k":1}}}],"total":9007199254740993})"));
        // Ends the test when nothing was read, before reply is dereferenced below.
        QVERIFY(reply);
        QCOMPARE(reply->total, Q_INT64_C(9007199254740993));
        const ChatTableRow& row = reply->rows.first();
        QCOMPARE(row.id, QStringLiteral("7"));
        QCOMPARE(row.data.value(QStringLiteral("n")).kind(), JSONValue::Kind::Number);
        QCOMPARE(row.data.value(QStringLiteral("l")), JSONValue(JSONValue::Array{JSONValue("a"), JSONValue("b")}));
        // A null cell must stay in the row under its key, so its presence is checked apart from
        // its kind.
        QVERIFY(row.data.contains(QStringLiteral("z")));
        QCOMPARE(row.data.value(QStringLiteral("z")).kind(), JSONValue::Kind::Null);
        QCOMPARE(row.data.value(QStringLiteral("extra")).kind(), JSONValue::Kind::Object);
        // Written back, it reads the same.
        QCOMPARE(decoded<ChatTableRowsResponse>(QString::fromUtf8(QJsonDocument(reply->toJson().toObject()).toJson())),
                 reply);
    }
};

QTEST_GUILESS_MAIN(TestChatTableRowsResponse)
#include "tst_ChatTableRowsResponse.moc"
