/*
 * Exercises an LRU cache bounded both by entry count and by summed cost, the two constructor
 * arguments in that order. The single-threaded tests drive insert and find, then read count and
 * totalCost to see which entries were given up. The last test shares one cache between threads and
 * checks the bounds once they have finished.
 */
#include "Models/Foundation/BoundedCache.h"

#include <QString>
#include <QTest>

#include <thread>
#include <vector>

class TestBoundedCache : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void countBoundEvictsLeastRecentlyUsed()
    {
        BoundedCache<QString, int> cache(3, 1000);
        cache.insert(QStringLiteral("a"), 1, 1);
        cache.insert(QStringLiteral("b"), 2, 1);
        cache.insert(QStringLiteral("c"), 3, 1);
        QCOMPARE(cache.find(QStringLiteral("a")), 1); // now the most recent
        // The find above moved "a" behind "c", so the order from oldest is b, c, a, and this
        // fourth entry pushes out "b".
        cache.insert(QStringLiteral("d"), 4, 1);
        QVERIFY(!cache.find(QStringLiteral("b")));
        QCOMPARE(cache.find(QStringLiteral("a")), 1);
        QCOMPARE(cache.count(), 3);
    }

    void costBoundEvicts()
    {
        BoundedCache<QString, int> cache(100, 10);
        cache.insert(QStringLiteral("a"), 1, 4);
        cache.insert(QStringLiteral("b"), 2, 4);
        cache.insert(QStringLiteral("c"), 3, 4); // 12 > 10: "a" goes
        QVERIFY(!cache.find(QStringLiteral("a")));
        QCOMPARE(cache.totalCost(), 8);
        cache.insert(QStringLiteral("huge"), 9, 11); // dearer than the whole budget: not kept
        QVERIFY(!cache.find(QStringLiteral("huge")));
        QCOMPARE(cache.count(), 2);
    }

    void replaceAndMinimumCost()
    {
        BoundedCache<QString, int> cache(10, 100);
        cache.insert(QStringLiteral("a"), 1, 0); // charged at least 1
        QCOMPARE(cache.totalCost(), 1);
        // The old charge is taken back before the new one counts: 1 - 1 + 5 = 5, not 6, and the
        // entry count stays at 1.
        cache.insert(QStringLiteral("a"), 2, 5);
        QCOMPARE(cache.find(QStringLiteral("a")), 2);
        QCOMPARE(cache.totalCost(), 5);
        QCOMPARE(cache.count(), 1);
        // A replacement too dear for the budget drops the old entry too.
        cache.insert(QStringLiteral("a"), 3, 500);
        QVERIFY(!cache.find(QStringLiteral("a")));
        QCOMPARE(cache.totalCost(), 0);
    }

    void concurrentUse()
    {
        BoundedCache<int, int> cache(50, 1000);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&cache, t] {
                for (int i = 0; i < 5000; ++i) {
                    // Keys range over 0 to 199, four times the count bound, so eviction goes on
                    // throughout. Costs run from 1 to 5, so 50 entries cost at most 250 and the
                    // count bound is the one that bites.
                    cache.insert((i * 7 + t) % 200, i, 1 + i % 5);
                    cache.find(i % 200);
                }
            });
        for (auto& thread : threads)
            thread.join();
        QVERIFY(cache.count() <= 50);
        QVERIFY(cache.totalCost() <= 1000);
    }
};

QTEST_GUILESS_MAIN(TestBoundedCache)
#include "tst_BoundedCache.moc"
