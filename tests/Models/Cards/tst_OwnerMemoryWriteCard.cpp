/*
 * Checks how OwnerMemoryWriteCard::from turns memory metadata into a record: the variant from the
 * kind, the display lines from the facts or the document title, and the undone flag. The card's
 * title and scope depend on looking up its file name in OwnerMemoryDocs, so the last test pins
 * parts of that catalogue directly. The other tests are table-driven, with metadata text passed
 * through Fixtures::json before it reaches from.
 */
#include "Models/Cards/OwnerMemoryWriteCard.h"
#include "Models/Memory/OwnerMemoryDocs.h"

#include "TranscriptFixtures.h"

#include <QTest>

using Fixtures::json;

// Lets the optional scope be used as a test column. It has to stand at global scope, ahead of the
// first addColumn or QFETCH with this type.
Q_DECLARE_METATYPE(std::optional<OwnerMemoryScope>)

class TestOwnerMemoryWriteCard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Which kinds make a write record and of which variant.
    void kinds_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<int>("variant"); // -1: no record
        using V = OwnerMemoryWriteCard::Variant;
        // Variants travel through the table as int, so the column can also hold -1, and the test
        // casts the card's value back for comparison.
        QTest::newRow("write") << "{'kind':'memory_write'}" << int(V::write);
        QTest::newRow("forget") << "{'kind':'memory_forget'}" << int(V::forget);
        QTest::newRow("compact") << "{'kind':'memory_compact'}" << int(V::compact);
        QTest::newRow("other letter case") << "{'kind':'Memory_Write'}" << -1;
        QTest::newRow("another kind") << "{'kind':'memory_promotion'}" << -1;
        // A list holding a valid kind is not unwrapped.
        QTest::newRow("kind not text") << "{'kind':['memory_write']}" << -1;
        QTest::newRow("no kind") << "{'facts':['x']}" << -1;
    }
    void kinds()
    {
        QFETCH(QString, metadata);
        QFETCH(int, variant);
        const auto card = OwnerMemoryWriteCard::from(MessageMetadata{json(metadata)});
        // Relies on the enumerators being zero or above: any non-negative number expects a record,
        // and -1 expects none.
        QCOMPARE(card.has_value(), variant >= 0);
        if (card)
            QCOMPARE(int(card->variant), variant);
    }

    // The facts keep the texts only, trimmed, the blank ones dropped, in the order sent; a
    // write without facts lists its document's title when the catalogue knows the file.
    void linesAndDocument_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("title");
        QTest::addColumn<std::optional<OwnerMemoryScope>>("scope");
        // A typed empty optional is needed because a bare std::nullopt would not have the column's
        // type.
        const std::optional<OwnerMemoryScope> none;
        // The number, the empty text and the line break are dropped, leaving one line. The file is
        // still looked up, so title and scope are set although the lines come from the facts.
        QTest::newRow("mixed facts") << "{'kind':'memory_write','facts':['  Likes tea  ', 4, '', '\\n'],'file':'user.md'}"
                                     << QStringList{QStringLiteral("Likes tea")} << "About you"
                                     << std::optional(OwnerMemoryScope::account);
        QTest::newRow("order kept") << "{'kind':'memory_write','facts':['b','a']}"
                                    << QStringList{QStringLiteral("b"), QStringLiteral("a")} << "" << none;
        // The title stands in as the only line for a forget record too, not just for a write.
        QTest::newRow("no facts, listed file") << "{'kind':'memory_forget','file':'goals.md'}"
                                               << QStringList{QStringLiteral("Goals")} << "Goals"
                                               << std::optional(OwnerMemoryScope::workspace);
        // File names are matched exactly: neither another case nor a folder prefix finds goals.md.
        // The record still exists, with no lines, title or scope.
        QTest::newRow("file in another case") << "{'kind':'memory_write','file':'Goals.md'}" << QStringList{} << ""
                                              << none;
        QTest::newRow("file in a folder") << "{'kind':'memory_write','file':'notes/goals.md'}" << QStringList{} << ""
                                          << none;
        // A single text is not treated as a list of one. It counts as no facts, so the title of
        // soul.md becomes the line.
        QTest::newRow("facts not a list") << "{'kind':'memory_compact','facts':'Likes tea','file':'soul.md'}"
                                          << QStringList{QStringLiteral("Voice & tone")} << "Voice & tone"
                                          << std::optional(OwnerMemoryScope::workspace);
        QTest::newRow("nothing at all") << "{'kind':'memory_write'}" << QStringList{} << "" << none;
    }
    void linesAndDocument()
    {
        QFETCH(QString, metadata);
        QFETCH(QStringList, lines);
        QFETCH(QString, title);
        QFETCH(std::optional<OwnerMemoryScope>, scope);
        const auto card = OwnerMemoryWriteCard::from(MessageMetadata{json(metadata)});
        // Stops the test when there is no card, so the dereferences below are never reached with
        // an empty optional.
        QVERIFY(card);
        QCOMPARE(card->lines(), lines);
        QCOMPARE(card->docTitle, title);
        QCOMPARE(card->docScope, scope);
    }

    void undone_data()
    {
        // Holds a raw JSON value, so rows that stand for text bring their own quotes while true, 1
        // and null go in bare.
        QTest::addColumn<QString>("undoneAt");
        QTest::addColumn<bool>("undone");
        QTest::newRow("timestamp") << "'2025-03-07T09:15:02Z'" << true;
        // A boolean true marks the write undone just as a non-empty text does, whereas the number
        // 1 does not.
        QTest::newRow("true") << "true" << true;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("empty text") << "''" << false;
        QTest::newRow("number") << "1" << false;
        QTest::newRow("null") << "null" << false;
    }
    void undone()
    {
        QFETCH(QString, undoneAt);
        QFETCH(bool, undone);
        const auto card = OwnerMemoryWriteCard::from(
            MessageMetadata{json(QStringLiteral("{'kind':'memory_write','undone_at':%1}").arg(undoneAt))});
        QVERIFY(card);
        QCOMPARE(card->undone, undone);
    }

    void catalogue()
    {
        // Size, first file and last title are pinned, so adding a document or changing either end
        // of the list means updating these lines.
        QCOMPARE(OwnerMemoryDocs::all().size(), 10);
        QCOMPARE(OwnerMemoryDocs::all().first().file, QStringLiteral("user.md"));
        QCOMPARE(OwnerMemoryDocs::all().last().title, QStringLiteral("Voice & tone"));
        QCOMPARE(OwnerMemoryDocs::doc(QStringLiteral("tools.md"))->title, QStringLiteral("Tools & access"));
        // The lookup does not trim: a leading space is enough to miss tools.md.
        QVERIFY(!OwnerMemoryDocs::doc(QStringLiteral(" tools.md")));
    }
};

QTEST_GUILESS_MAIN(TestOwnerMemoryWriteCard)
#include "tst_OwnerMemoryWriteCard.moc"
