/*
 * Feeds JSON replies to the decoders for project files, memory and table rows, and checks both
 * what is read and what is refused. Decoding is all or nothing: one bad field deep inside a list
 * leaves the caller with no reply at all. Sections of a memory reply may be missing or null, but
 * an entry that is present must have its required fields in the right type. The last test builds
 * rows directly from parsed JSON to check equality and hashing.
 */
#include "Decoded.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Memory/ProjectMemoryResponse.h"
#include "Models/Memory/ProjectTablePreviewResponse.h"
#include "Models/Memory/ProjectTableRowResponse.h"
#include "Models/Projects/ProjectFilesResponse.h"

#include <QSet>
#include <QTest>

namespace {

// Leaves out the pin and the tags so that each case can supply or omit them. The extra text is
// pasted in before the closing brace and must therefore start with a comma.
QString knowledgeNote(const QString& extra)
{
    return QStringLiteral(R"({"id":"kn1","body":"DHL takes 3 days","author_kind":"owner","created_at":"a","updated_at":"b")")
        + extra + QLatin1Char('}');
}

} // namespace

// A project's materials, memory and knowledge tables, read strictly.
class TestProjectMemoryResponse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void materials()
    {
        const auto reply = decoded<ProjectFilesResponse>(QStringLiteral(
            R"({"files":[{"id":"f1","url":"https://shop.example","name":"shop.example","source":"link"},)"
            R"({"id":"f2","url":"https://files.example/f2","name":"Brand.pdf","source":"upload","mime":"application/pdf",)"
            R"("size_bytes":2483117,"author_agent_id":"a1","created_at":"2025-03-01T10:00:00Z"}]})"));
        QVERIFY(reply);
        const ProjectFile& link = reply->files.at(0);
        QVERIFY(link.isLink());
        // A field absent from the JSON stays unset rather than turning into an empty string or
        // zero.
        QVERIFY(!link.mime && !link.sizeBytes && !link.authorAgentId && !link.createdAt);
        const ProjectFile& file = reply->files.at(1);
        QVERIFY(!file.isLink()); // any other source is a stored file
        QCOMPARE(file.sizeBytes, std::optional<qint64>(2483117));

        // A size must be a whole number; 1.5 isn't rounded but refuses the reply.
        QVERIFY(!decoded<ProjectFilesResponse>(QStringLiteral(
            R"({"files":[{"id":"f1","url":"u","name":"n","source":"upload","size_bytes":1.5}]})")));
        // The first file is complete and the second lacks its source, which is enough to lose
        // both.
        QVERIFY(!decoded<ProjectFilesResponse>(QStringLiteral(
            R"({"files":[{"id":"f1","url":"u","name":"n","source":"link"},{"id":"f2","url":"u","name":"n"}]})")));
        // The list of files is required, whereas a memory reply reads even as an empty object.
        QVERIFY(!decoded<ProjectFilesResponse>(QStringLiteral("{}")));
    }

    void records_data()
    {
        QTest::addColumn<QString>("memory");
        QTest::addColumn<bool>("reads");
        QTest::newRow("nothing at all") << QStringLiteral("{}") << true;
        QTest::newRow("all four null") << QStringLiteral(R"({"blocks":null,"notes":null,"tables":null,"knowledge_notes":null})")
                                       << true;
        QTest::newRow("a note id that is a number")
            << QStringLiteral(R"({"notes":[{"id":7,"author":"You","content":"x"}]})") << true;
        QTest::newRow("a note id sent as text") << QStringLiteral(R"({"notes":[{"id":"7","author":"You","content":"x"}]})")
                                                << false;
        // An empty list of tags is accepted, but a missing one isn't, and neither is a null pin:
        // both fields have to be sent.
        QTest::newRow("a knowledge note with no tags")
            << QStringLiteral(R"({"knowledge_notes":[%1]})").arg(knowledgeNote(R"(,"pinned":true,"tags":[])")) << true;
        QTest::newRow("a knowledge note without tags")
            << QStringLiteral(R"({"knowledge_notes":[%1]})").arg(knowledgeNote(R"(,"pinned":true)")) << false;
        QTest::newRow("a knowledge note with a null pin")
            << QStringLiteral(R"({"knowledge_notes":[%1]})").arg(knowledgeNote(R"(,"pinned":null,"tags":[])")) << false;
        // The first block is fine and the second is a number, so the whole memory is refused
        // rather than that block skipped.
        QTest::newRow("a block that is not text") << QStringLiteral(R"({"blocks":{"shared_md":"# Shop","glossary_md":3}})")
                                                  << false;
        QTest::newRow("a table without columns")
            << QStringLiteral(R"({"tables":[{"id":"t","name":"Stockists","created_at":"a","updated_at":"b"}]})") << false;
        QTest::newRow("a column without a name")
            << QStringLiteral(R"({"tables":[{"id":"t","name":"S","columns":[{"id":"c"}],"created_at":"a","updated_at":"b"}]})")
            << false;
    }
    void records()
    {
        QFETCH(QString, memory);
        QFETCH(bool, reads);
        QCOMPARE(decoded<ProjectMemoryResponse>(memory).has_value(), reads);
    }

    void memoryContents()
    {
        // The note id is 2^53 + 1, the first whole number a double can't hold: read as one, it
        // would end in 2 instead of 3.
        const auto memory = decoded<ProjectMemoryResponse>(QStringLiteral(
            R"({"blocks":{"shared_md":"# Shop","decisions_md":""},)"
            R"("notes":[{"id":9007199254740993,"author":"Milo","author_agent_id":"a1","content":"Payouts take two days"}],)"
            R"("tables":[{"id":"t","name":"Stockists","columns":[{"id":"shop","name":"Shop"},{"name":"City","type":"text"}],)"
            R"("created_at":"a","updated_at":"b"}]})"));
        QVERIFY(memory);
        // A section that wasn't sent stays unset, which is distinct from one sent as an empty
        // list.
        QVERIFY(!memory->knowledgeNotes);
        QCOMPARE(memory->blocks->value(QStringLiteral("decisions_md")), QString());
        QCOMPARE(memory->notes->first().id, Q_INT64_C(9007199254740993)); // every digit
        const auto& columns = memory->tables->first().columns;
        // The first column has both an id and a name, and the id wins.
        QCOMPARE(columns.at(0).cellKey(), QStringLiteral("shop"));
        QCOMPARE(columns.at(1).cellKey(), QStringLiteral("City")); // no id: keyed by the name
    }

    void tableRows()
    {
        // This table is placed into each preview below. Its columns are empty but present, which
        // is enough for it to read.
        const QString table = QStringLiteral(R"({"id":"t","name":"S","columns":[],"created_at":"a","updated_at":"b"})");
        const auto preview = decoded<ProjectTablePreviewResponse>(
            QStringLiteral(R"({"table":%1,"rows":[{"id":"r1","data":{}},{"id":"r2","data":{"shop":"Formverk","mugs":24,"paid":true,"note":null}}],)"
                           R"("total":2,"limit":200})")
                .arg(table));
        QVERIFY(preview);
        QVERIFY(preview->rows.at(0).data.isEmpty());
        QCOMPARE(preview->rows.at(1).data.value(QStringLiteral("mugs")), JSONValue(24));
        QVERIFY(preview->rows.at(1).data.value(QStringLiteral("note")).isNull());
        // A row may have empty data, as r1 above, but not lack it. The next reply is refused for
        // its missing limit, although it has no rows.
        QVERIFY(!decoded<ProjectTablePreviewResponse>(QStringLiteral(R"({"table":%1,"rows":[{"id":"r1"}],"total":1,"limit":200})").arg(table)));
        QVERIFY(!decoded<ProjectTablePreviewResponse>(QStringLiteral(R"({"table":%1,"rows":[],"total":0})").arg(table)));
        QVERIFY(decoded<ProjectTableRowResponse>(QStringLiteral(R"({"row":{"id":"r1","data":{"a":1}}})")));
        QVERIFY(!decoded<ProjectTableRowResponse>(QStringLiteral(R"({"ok":true})")));
    }

    // Rows compare and hash by their cells; a whole number is the same cell however it was written.
    void rowEquality()
    {
        // The rows differ only in how n is written: 1000, 1000.0 and 1000.5.
        const auto a = ProjectTablePreviewRow::fromJson(Json::parseDocument(R"({"id":"r","data":{"n":1000,"s":"x"}})"));
        const auto b = ProjectTablePreviewRow::fromJson(Json::parseDocument(R"({"id":"r","data":{"n":1000.0,"s":"x"}})"));
        const auto c = ProjectTablePreviewRow::fromJson(Json::parseDocument(R"({"id":"r","data":{"n":1000.5,"s":"x"}})"));
        QCOMPARE(a, b);
        // Equal rows must have equal hashes, or a QSet could keep both. Here a and b collapse into
        // one entry and c stays apart, so the set below holds 2.
        QCOMPARE(qHash(a), qHash(b));
        QVERIFY(a != c);
        QCOMPARE(QSet<ProjectTablePreviewRow>({a, b, c}).size(), 2);
    }
};

// These tests need no window system, so they run with a QCoreApplication only.
QTEST_GUILESS_MAIN(TestProjectMemoryResponse)
#include "tst_ProjectMemoryResponse.moc"
