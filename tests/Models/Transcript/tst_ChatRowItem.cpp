#include "Models/Transcript/ChatRowItem.h"

#include "TranscriptFixtures.h"

#include <QSet>
#include <QTest>

using namespace Fixtures;

class TestChatRowItem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scrollId()
    {
        QCOMPARE(ChatRowItem::single(reply(7)).scrollId(), 7);
        QCOMPARE(ChatRowItem::stepGroup(step(3), {step(4)}, step(5)).scrollId(), 3);
        QCOMPARE(ChatRowItem::artifactChips({artifact(9), artifact(10)}).scrollId(), 9);
        QCOMPARE(ChatRowItem::artifactChips({}).scrollId(), 0);
        GoalReviewItem review;
        review.runId = QStringLiteral("run-42");
        QCOMPARE(ChatRowItem::goalReview(review).scrollId(), ChatRowItem::syntheticId(QStringLiteral("run-42")));
    }

    void groupMessagesInOrder()
    {
        const ChatRowItem group = ChatRowItem::stepGroup(step(1), {step(2), step(3)}, step(4));
        QList<qint64> ids;
        for (const ChatMessage& m : group.messages())
            ids.append(m.id);
        QCOMPARE(ids, (QList<qint64>{1, 2, 3, 4}));
        // A one-message group hands its message over twice.
        QCOMPARE(ChatRowItem::stepGroup(step(8), {}, step(8)).messages().size(), 2);
    }

    void equality()
    {
        QCOMPARE(ChatRowItem::single(reply(1)), ChatRowItem::single(reply(1)));
        QVERIFY(ChatRowItem::single(reply(1)) != ChatRowItem::single(reply(1, QStringLiteral("other"))));
        // Same messages, other case.
        QVERIFY(ChatRowItem::artifactChips({reply(1)}) != ChatRowItem::single(reply(1)));
        QVERIFY(ChatRowItem::stepGroup(step(1), {}, step(2)) != ChatRowItem::stepGroup(step(1), {step(3)}, step(2)));
    }

    // 64-bit FNV-1a of the UTF-8 bytes, brought into the reserved range: the published test
    // vectors of the hash show through.
    void syntheticIdHash_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint64>("fnv");
        QTest::newRow("empty") << QString() << quint64(0xcbf29ce484222325ull);
        QTest::newRow("a") << QStringLiteral("a") << quint64(0xaf63dc4c8601ec8cull);
        QTest::newRow("foobar") << QStringLiteral("foobar") << quint64(0x85944171f73967e8ull);
    }
    void syntheticIdHash()
    {
        QFETCH(QString, text);
        QFETCH(quint64, fnv);
        constexpr quint64 span = quint64(1) << 61;
        QCOMPARE(ChatRowItem::syntheticId(text), ChatRowItem::syntheticIdFloor + qint64(fnv % span));
    }

    // The range meets no message identifier: not the service's (positive), not the
    // optimistic copies' (-1, -2, ... far above it), not the ones made up for unreadable
    // ids (below it), and not 0 (an empty chips row).
    void syntheticRangeBoundaries()
    {
        QCOMPARE(ChatRowItem::syntheticIdFloor, ChatMessage::syntheticIdCeiling);
        QCOMPARE(ChatRowItem::syntheticIdFloor, -(qint64(1) << 62));
        QCOMPARE(ChatRowItem::syntheticIdCeiling, -(qint64(1) << 61));

        QVERIFY(ChatRowItem::isSyntheticId(ChatRowItem::syntheticIdFloor));
        QVERIFY(ChatRowItem::isSyntheticId(ChatRowItem::syntheticIdCeiling - 1));
        QVERIFY(!ChatRowItem::isSyntheticId(ChatRowItem::syntheticIdCeiling));
        QVERIFY(!ChatRowItem::isSyntheticId(ChatRowItem::syntheticIdFloor - 1));
        QVERIFY(ChatMessage::isSyntheticId(ChatRowItem::syntheticIdFloor - 1));
        QVERIFY(!ChatMessage::isSyntheticId(ChatRowItem::syntheticIdFloor));
        for (qint64 id : {qint64(0), qint64(1), qint64(-1), qint64(-1'000'000'000), std::numeric_limits<qint64>::max(),
                          std::numeric_limits<qint64>::min()})
            QVERIFY(!ChatRowItem::isSyntheticId(id));

        // Many run identifiers: every result lies in the range, and they do not collide.
        QSet<qint64> seen;
        for (int i = 0; i < 20000; ++i) {
            const qint64 id = ChatRowItem::syntheticId(QStringLiteral("run-%1").arg(i));
            QVERIFY(ChatRowItem::isSyntheticId(id));
            seen.insert(id);
        }
        QCOMPARE(seen.size(), 20000);
        // Non-ASCII text is hashed as UTF-8.
        QVERIFY(ChatRowItem::syntheticId(QStringLiteral("é")) != ChatRowItem::syntheticId(QStringLiteral("e")));
    }
};

QTEST_GUILESS_MAIN(TestChatRowItem)
#include "tst_ChatRowItem.moc"
