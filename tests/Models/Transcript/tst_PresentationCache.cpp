#include "Models/Transcript/PresentationCache.h"

#include <QTest>

namespace {
MessagePresentation titled(const QString& title)
{
    MessagePresentation p;
    p.title = title;
    return p;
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
        cache.insert(QStringLiteral("a"), source("a"), titled("A"), 1);
        cache.insert(QStringLiteral("b"), source("b"), titled("B"), 1);
        cache.insert(QStringLiteral("c"), source("c"), titled("C"), 1);
        QVERIFY(cache.find(QStringLiteral("a"), source("a"))); // "b" is now the oldest
        cache.insert(QStringLiteral("d"), source("d"), titled("D"), 1);
        QCOMPARE(cache.count(), 3);
        QVERIFY(!cache.find(QStringLiteral("b"), source("b")));
        QCOMPARE(cache.find(QStringLiteral("a"), source("a"))->title, QStringLiteral("A"));
        QVERIFY(cache.find(QStringLiteral("c"), source("c")));
        QVERIFY(cache.find(QStringLiteral("d"), source("d")));
    }

    void costLimit()
    {
        PresentationCache cache(100, 10);
        cache.insert(QStringLiteral("a"), source("a"), titled("A"), 4);
        cache.insert(QStringLiteral("b"), source("b"), titled("B"), 4);
        QCOMPARE(cache.totalCost(), qint64(4 + 4));
        cache.insert(QStringLiteral("c"), source("c"), titled("C"), 4); // 12 > 10: "a" goes
        QCOMPARE(cache.totalCost(), qint64(8));
        QVERIFY(!cache.find(QStringLiteral("a"), source("a")));
        // An entry dearer than the whole budget is not kept, and evicts nothing.
        cache.insert(QStringLiteral("huge"), source("h"), titled("H"), 11);
        QVERIFY(!cache.find(QStringLiteral("huge"), source("h")));
        QCOMPARE(cache.count(), 2);
        // Replacing an entry charges its new cost only once.
        cache.insert(QStringLiteral("b"), source("b2"), titled("B2"), 2);
        QCOMPARE(cache.totalCost(), qint64(6));
        QCOMPARE(cache.count(), 2);
        // Costs below one count as one.
        cache.insert(QStringLiteral("z"), source("z"), titled("Z"), 0);
        QCOMPARE(cache.totalCost(), qint64(7));
    }

    void hitNeedsTheSameSource()
    {
        PresentationCache cache(10, 1000);
        PresentationCache::Source from{QStringLiteral("assistant"), QStringLiteral("Draft ready"),
                                       {{QStringLiteral("status"), QStringLiteral("running")}}};
        cache.insert(QStringLiteral("k"), from, titled("old"), 1);
        QVERIFY(cache.find(QStringLiteral("k"), from));
        auto edited = from;
        edited.content = QStringLiteral("Draft READY");
        QVERIFY(!cache.find(QStringLiteral("k"), edited));
        auto valueChanged = from;
        valueChanged.metadata.insert(QStringLiteral("status"), QStringLiteral("done"));
        QVERIFY(!cache.find(QStringLiteral("k"), valueChanged));
        auto roleChanged = from;
        roleChanged.role = QStringLiteral("step");
        QVERIFY(!cache.find(QStringLiteral("k"), roleChanged));
        // An equal source built separately (another delivery of the message) hits.
        PresentationCache::Source same{QStringLiteral("assistant"), QStringLiteral("Draft ready"),
                                       {{QStringLiteral("status"), QStringLiteral("running")}}};
        QVERIFY(cache.find(QStringLiteral("k"), same));
    }
};

QTEST_GUILESS_MAIN(TestPresentationCache)
#include "tst_PresentationCache.moc"
