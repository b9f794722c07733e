/*
 * Checks which conflict entries OwnerMemoryConflictCard::from keeps, when it returns no record at
 * all, and how it reads the resolved state. The _data functions hold fragments of object text; the
 * test functions splice a fragment into a full metadata object, pass it through Fixtures::json and
 * hand the result to from. QTest pairs a test with the _data function of the same name and runs it
 * once per row, so column names and types must match the QFETCH and QTEST uses.
 */
#include "Models/Cards/OwnerMemoryConflictCard.h"

#include "TranscriptFixtures.h"

#include <QTest>

using Fixtures::json;

class TestOwnerMemoryConflictCard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Entries are kept when they have a key and a value; the rest are dropped.
    void entries_data()
    {
        // Holds the complete value of the conflicts member, brackets included, so a row can also
        // pass an object in place of a list.
        QTest::addColumn<QString>("conflicts");
        QTest::addColumn<QString>("kept"); // key:old>new|…, empty: no record
        QTest::newRow("one") << "[{'key':' window ','old_value':' 10 days ','new_value':'5 days'}]"
                             << "window:10 days>5 days";
        QTest::newRow("old value missing") << "[{'key':'k','new_value':'new'}]" << "k:>new";
        QTest::newRow("empty key dropped") << "[{'key':' ','old_value':'a','new_value':'b'},{'key':'k','old_value':'a'}]"
                                           << "k:a>";
        // The doubled backslash leaves an escape for the JSON reader, so the new value is a lone
        // line break and counts as blank.
        QTest::newRow("both values blank dropped") << "[{'key':'k','old_value':' ','new_value':'\\n'}]" << "";
        QTest::newRow("non-objects skipped") << "['k', 3, {'key':'k2','new_value':'v'}]" << "k2:>v";
        // Numbers and booleans are not converted to text. Both values count as missing, and with
        // no entry left there is no record.
        QTest::newRow("values not text") << "[{'key':'k','old_value':1,'new_value':true}]" << "";
        QTest::newRow("duplicates kept in order")
            << "[{'key':'k','new_value':'1'},{'key':'k','new_value':'2'}]" << "k:>1|k:>2";
        QTest::newRow("not a list") << "{'key':'k','new_value':'v'}" << "";
    }
    void entries()
    {
        QFETCH(QString, conflicts);
        QFETCH(QString, kept);
        const auto card = OwnerMemoryConflictCard::from(
            MessageMetadata{json(QStringLiteral("{'kind':'memory_disagreement','conflicts':%1}").arg(conflicts))});
        // No surviving entry means an empty optional, not a card with an empty list.
        QCOMPARE(card.has_value(), !kept.isEmpty());
        if (!card)
            return;
        QStringList shown;
        for (const auto& c : card->conflicts)
            shown.append(c.key + QLatin1Char(':') + c.oldValue + QLatin1Char('>') + c.newValue);
        QCOMPARE(shown.join(QLatin1Char('|')), kept);
    }

    void resolution_data()
    {
        // Starts with a comma when not empty, because it is inserted directly after the conflicts
        // array.
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("resolved");
        QTest::addColumn<QString>("resolution");
        QTest::newRow("open") << "" << false << "";
        QTest::newRow("resolved without a choice") << ",'resolved_at':'2025-03-07T09:15:02Z'" << true << "";
        // The choice is read independently of the resolved flag, which depends on resolved_at
        // alone.
        QTest::newRow("choice without resolved_at") << ",'resolution':'keep_new'" << false << "keep_new";
        QTest::newRow("resolved_at a bool") << ",'resolved_at':true" << false << "";
        QTest::newRow("resolved_at empty") << ",'resolved_at':''" << false << "";
        // Any non-empty text in resolved_at counts, even 'x', and the choice keeps its spaces and
        // case, unlike the trimmed keys and values.
        QTest::newRow("choice kept as sent") << ",'resolved_at':'x','resolution':' Keep_Both '" << true << " Keep_Both ";
        QTest::newRow("choice not text") << ",'resolution':3" << false << "";
    }
    void resolution()
    {
        QFETCH(QString, extra);
        const auto card = OwnerMemoryConflictCard::from(MessageMetadata{json(
            QStringLiteral("{'kind':'memory_disagreement','conflicts':[{'key':'k','new_value':'v'}]%1}").arg(extra))});
        QVERIFY(card);
        QTEST(card->resolved, "resolved");
        QTEST(card->resolution, "resolution");
    }

    void kindMustMatch()
    {
        // The entry itself is valid, so only the kind can cause the rejection. This tail also
        // closes the brace opened in the two prefixes below.
        const QString conflicts = QStringLiteral(",'conflicts':[{'key':'k','new_value':'v'}]}");
        QVERIFY(!OwnerMemoryConflictCard::from(MessageMetadata{json("{'kind':'Memory_Disagreement'" + conflicts)}));
        QVERIFY(!OwnerMemoryConflictCard::from(MessageMetadata{json("{'kind':'memory_write'" + conflicts)}));
    }
};

QTEST_GUILESS_MAIN(TestOwnerMemoryConflictCard)
#include "tst_OwnerMemoryConflictCard.moc"
