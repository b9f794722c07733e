/*
 * Checks how OwnerMemoryPromotionCard::from picks the source of a promoted fact and normalises the
 * count and resolution beside it. A memory_promotion object is preferred and needs no matching
 * kind; otherwise the top level is read, but only under the kind memory_promotion. One table
 * drives a single test function, which first compares whether a record exists and then its three
 * fields.
 */
#include "Models/Cards/OwnerMemoryPromotionCard.h"

#include "TranscriptFixtures.h"

#include <QTest>

#include <limits>

using Fixtures::json;

class TestOwnerMemoryPromotionCard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Where the fact is read from, how the count is read, and which resolution counts.
    void parse_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<bool>("record");
        QTest::addColumn<QString>("fact");
        // Row values must have exactly the column's type, which is why the counts below are
        // wrapped in qint64 instead of being left as int literals.
        QTest::addColumn<qint64>("agentCount");
        QTest::addColumn<QString>("resolution");
        QTest::newRow("nested object, no kind") << "{'memory_promotion':{'fact':' Likes tea ','agent_count':3}}" << true
                                                << "Likes tea" << qint64(3) << "";
        // A missing agent_count reads as 2, not 0.
        QTest::newRow("top level by kind") << "{'kind':'memory_promotion','fact':'Likes tea'}" << true << "Likes tea"
                                           << qint64(2) << "";
        // The sources are not merged: the nested object supplies the fact even though the top
        // level has a valid one and a matching kind.
        QTest::newRow("nested wins over top level")
            << "{'kind':'memory_promotion','fact':'top','memory_promotion':{'fact':'nested'}}" << true << "nested"
            << qint64(2) << "";
        QTest::newRow("nested object whatever the kind")
            << "{'kind':'memory_write','memory_promotion':{'fact':'f','agent_count':4}}" << true << "f" << qint64(4) << "";
        // A nested value of the wrong type does not block the record; reading falls through to the
        // top level because the kind matches.
        QTest::newRow("nested not an object: top level by kind")
            << "{'kind':'memory_promotion','fact':'top','memory_promotion':'x'}" << true << "top" << qint64(2) << "";
        // In rows without a record, the remaining values only fill the columns, since parse
        // returns before comparing them.
        QTest::newRow("fact of spaces") << "{'kind':'memory_promotion','fact':'   '}" << false << "" << qint64(0) << "";
        QTest::newRow("fact not text") << "{'memory_promotion':{'fact':7}}" << false << "" << qint64(0) << "";
        QTest::newRow("neither source") << "{'kind':'memory_write','fact':'f'}" << false << "" << qint64(0) << "";
        QTest::newRow("fractional count truncated") << "{'memory_promotion':{'fact':'f','agent_count':3.9}}" << true
                                                    << "f" << qint64(3) << "";
        QTest::newRow("count as text") << "{'memory_promotion':{'fact':'f','agent_count':'5'}}" << true << "f"
                                       << qint64(2) << "";
        // 1e300 is a number, so it does not fall back to 2 as the text '5' does; it is clamped to
        // the largest qint64.
        QTest::newRow("count out of range") << "{'memory_promotion':{'fact':'f','agent_count':1e300}}" << true << "f"
                                            << std::numeric_limits<qint64>::max() << "";
        QTest::newRow("top-level promote") << "{'memory_promotion':{'fact':'f'},'resolution':'promote'}" << true << "f"
                                           << qint64(2) << "promote";
        QTest::newRow("top-level dismiss") << "{'kind':'memory_promotion','fact':'f','resolution':'dismiss'}" << true
                                           << "f" << qint64(2) << "dismiss";
        // The resolution is taken from the top level even when the fact comes from the nested
        // object.
        QTest::newRow("nested resolution ignored")
            << "{'memory_promotion':{'fact':'f','resolution':'promote'}}" << true << "f" << qint64(2) << "";
        // Matching is exact, and an unrecognised resolution reads as empty without costing the
        // record.
        QTest::newRow("resolution in another case") << "{'memory_promotion':{'fact':'f'},'resolution':'Promote'}" << true
                                                    << "f" << qint64(2) << "";
    }
    void parse()
    {
        QFETCH(QString, metadata);
        QFETCH(bool, record);
        const auto card = OwnerMemoryPromotionCard::from(MessageMetadata{json(metadata)});
        // Must come before the early return, so that a record missing by mistake fails here and is
        // not skipped silently.
        QCOMPARE(card.has_value(), record);
        if (!card)
            return;
        QTEST(card->fact, "fact");
        QTEST(card->agentCount, "agentCount");
        QTEST(card->resolution, "resolution");
    }
};

QTEST_GUILESS_MAIN(TestOwnerMemoryPromotionCard)
#include "tst_OwnerMemoryPromotionCard.moc"
