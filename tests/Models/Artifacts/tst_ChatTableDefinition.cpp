/*
 * Checks how the JSON of a table definition and of a note is read, and that a definition survives
 * being written back. Both tests are driven by rows of raw JSON with a flag for whether it should
 * read; decoded() gives an optional that is empty when it does not. decoding() goes on to compare
 * fields and to send the definition through toJson() and back, while noteIsTheWholeReply() looks
 * only at whether a UserNote came out.
 */
#include "Models/Artifacts/ChatTableDefinition.h"
#include "Models/Artifacts/UserNote.h"

#include "Decoded.h"

#include <QJsonDocument>
#include <QTest>

// A table's definition and a note are read strictly: a required member that is missing,
// null or of another type fails the whole reply.
class TestChatTableDefinition : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decoding_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("description"); // "-" for none
        QTest::addColumn<int>("columns");
        // A valid columns member shared by the rows that differ only in the description, so a
        // failure there points at the description.
        const QString cols = QStringLiteral(R"("columns":[{"id":"c1","name":"City","type":"text"}])");
        QTest::newRow("description null") << R"({"id":"t","name":"T","description":null,)" + cols + "}" << true << "-" << 1;
        QTest::newRow("no description") << R"({"id":"t","name":"T",)" + cols + "}" << true << "-" << 1;
        QTest::newRow("description") << R"({"id":"t","name":"T","description":"d",)" + cols + "}" << true << "d" << 1;
        // An empty list is a valid definition with 0 columns; leaving the member out is not.
        QTest::newRow("no columns") << R"({"id":"t","name":"T","columns":[]})" << true << "-" << 0;
        // From here on the rows must not read, so their description and column count are fillers
        // that decoding() does not reach.
        QTest::newRow("columns missing") << R"({"id":"t","name":"T"})" << false << "" << 0;
        QTest::newRow("column without type")
            << R"({"id":"t","name":"T","columns":[{"id":"c1","name":"City"}]})" << false << "" << 0;
        QTest::newRow("numeric id") << R"({"id":7,"name":"T","columns":[]})" << false << "" << 0;
        // The description may be absent or null, but a value of the wrong type still fails the
        // whole definition.
        QTest::newRow("description a number") << R"({"id":"t","name":"T","description":3,"columns":[]})" << false << "" << 0;
    }
    void decoding()
    {
        QFETCH(QString, json);
        QFETCH(bool, reads);
        QFETCH(QString, description);
        QFETCH(int, columns);
        const auto table = decoded<ChatTableDefinition>(json);
        QCOMPARE(table.has_value(), reads);
        // Returns before the optional is dereferenced, as a row that must fail has no definition
        // to look into.
        if (!reads)
            return;
        QCOMPARE(table->description.value_or(QStringLiteral("-")), description);
        QCOMPARE(table->columns.size(), columns);
        // Written back under the same keys, it reads as the same definition; an absent
        // description is not written.
        const QByteArray written = QJsonDocument(table->toJson().toObject()).toJson();
        // Searches the raw bytes, which works because no row uses the word "description" inside an
        // id, a name or a value.
        QCOMPARE(written.contains("description"), table->description.has_value());
        // Compares two optionals. The table holds a value here, so a second read that fails is a
        // mismatch too.
        QCOMPARE(decoded<ChatTableDefinition>(QString::fromUtf8(written)), table);
    }

    void noteIsTheWholeReply_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        QTest::newRow("the note") << R"({"id":"n1","body":"# Hi","title":null,"tags":["a"],"pinned":true})" << true;
        QTest::newRow("only the required") << R"({"id":"n1","body":""})" << true;
        // The id and body sit one level down, so the required members are missing at the top.
        QTest::newRow("wrapped") << R"({"note":{"id":"n1","body":"# Hi"}})" << false;
        QTest::newRow("body null") << R"({"id":"n1","body":null})" << false;
        QTest::newRow("tags not a list") << R"({"id":"n1","body":"b","tags":"a"})" << false;
    }
    void noteIsTheWholeReply()
    {
        QFETCH(QString, json);
        QFETCH(bool, reads);
        QCOMPARE(decoded<UserNote>(json).has_value(), reads);
    }
};

QTEST_GUILESS_MAIN(TestChatTableDefinition)
#include "tst_ChatTableDefinition.moc"
