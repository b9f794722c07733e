/*
 * Exercises an LRU store of finished message presentations, bounded both by entry count and by
 * summed cost. Each test builds its own small cache, inserts entries through the helpers below and
 * then checks which lookups still hit. A lookup needs the key and an equal source, so a hit shows
 * both that the entry survived and that its text is current. Order matters inside a test, because
 * a successful find also renews an entry's age.
 */
#include "Models/Transcript/PresentationCache.h"

#include <QTest>

namespace {
MessagePresentation titled(const QString& title)
{
    MessagePresentation p;
    p.title = title;
    return p;
}

// Entries are found by identifier and surface.
PresentationKey key(qint64 id)
{
    // The surface is fixed, so in these tests entries differ by id alone.
    return {id, ChatSurface::solo};
}

PresentationCache::Source source(const QString& content)
{
    return {QStringLiteral("assistant"), content, {}};
}
} // namespace

class TestPresentationCache : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entryLimitDropsLeastRecentlyUsed()
    {
        PresentationCache cache(3, 1000);
        cache.insert(key(1), source("a"), titled("A"), 1);
        cache.insert(key(2), source("b"), titled("B"), 1);
        cache.insert(key(3), source("c"), titled("C"), 1);
        QVERIFY(cache.find(key(1), source("a"))); // "b" is now the oldest
        // The fourth entry exceeds the limit of 3. Key 1 was renewed by the find above, which
        // leaves key 2 as the one to drop.
        cache.insert(key(4), source("d"), titled("D"), 1);
        QCOMPARE(cache.count(), 3);
        QVERIFY(!cache.find(key(2), source("b")));
        QCOMPARE(cache.find(key(1), source("a"))->title, QStringLiteral("A"));
        QVERIFY(cache.find(key(3), source("c")));
        QVERIFY(cache.find(key(4), source("d")));
    }

    void costLimit()
    {
        PresentationCache cache(100, 10);
        cache.insert(key(1), source("a"), titled("A"), 4);
        cache.insert(key(2), source("b"), titled("B"), 4);
        QCOMPARE(cache.totalCost(), qint64(4 + 4));
        cache.insert(key(3), source("c"), titled("C"), 4); // 12 > 10: "a" goes
        QCOMPARE(cache.totalCost(), qint64(8));
        QVERIFY(!cache.find(key(1), source("a")));
        // An entry dearer than the whole budget is not kept, and evicts nothing.
        cache.insert(key(5), source("h"), titled("H"), 11);
        QVERIFY(!cache.find(key(5), source("h")));
        QCOMPARE(cache.count(), 2);
        // Replacing an entry charges its new cost only once.
        cache.insert(key(2), source("b2"), titled("B2"), 2);
        // Key 2 gives back its old 4 and is charged 2, beside the 4 of key 3: 8 - 4 + 2 = 6.
        QCOMPARE(cache.totalCost(), qint64(6));
        QCOMPARE(cache.count(), 2);
        // Costs below one count as one.
        cache.insert(key(6), source("z"), titled("Z"), 0);
        QCOMPARE(cache.totalCost(), qint64(7));
    }

    void hitNeedsTheSameSource()
    {
        PresentationCache cache(10, 1000);
        PresentationCache::Source from{QStringLiteral("assistant"), QStringLiteral("Draft ready"),
                                       {{QStringLiteral("status"), QStringLiteral("running")}}};
        cache.insert(key(7), from, titled("old"), 1);
        QVERIFY(cache.find(key(7), from));
        auto edited = from;
        edited.content = QStringLiteral("Draft READY");
        // A miss caused by a different source must leave the entry in place, since the last check
        // of this test still expects a hit under the same key. The content comparison is
        // case-sensitive.
        QVERIFY(!cache.find(key(7), edited));
        auto valueChanged = from;
        valueChanged.metadata.insert(QStringLiteral("status"), QStringLiteral("done"));
        QVERIFY(!cache.find(key(7), valueChanged));
        auto roleChanged = from;
        roleChanged.role = QStringLiteral("step");
        QVERIFY(!cache.find(key(7), roleChanged));
        // An equal source built separately (another delivery of the message) hits.
        PresentationCache::Source same{QStringLiteral("assistant"), QStringLiteral("Draft ready"),
                                       {{QStringLiteral("status"), QStringLiteral("running")}}};
        QVERIFY(cache.find(key(7), same));
    }
};

QTEST_GUILESS_MAIN(TestPresentationCache)
#include "tst_PresentationCache.moc"
