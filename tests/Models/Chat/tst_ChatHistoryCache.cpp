#include "Models/Chat/ChatHistoryCache.h"

#include <QTest>

namespace {

QList<ChatMessage> messages(qint64 first, qint64 last)
{
    QList<ChatMessage> out;
    for (qint64 id = first; id <= last; ++id) {
        ChatMessage m;
        m.id = id;
        m.content = QStringLiteral("message %1").arg(id);
        out.append(m);
    }
    return out;
}

QString key(int n)
{
    return QStringLiteral("agent-%1").arg(n);
}

} // namespace

class TestChatHistoryCache : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ninthChatEvictsLeastRecentlyUsed()
    {
        ChatHistoryCache cache;
        for (int i = 1; i <= 8; ++i)
            cache.setHasMore(key(i), false);
        QCOMPARE(cache.size(), 8);

        // Reading chat 1 protects it; chat 2 is now the oldest.
        QVERIFY(cache.touched(key(1)));
        cache.setMessages(QStringLiteral("team:sales"), messages(1, 3));
        QCOMPARE(cache.size(), 8);
        QVERIFY(cache.contains(key(1)));
        QVERIFY(!cache.contains(key(2)));
        QVERIFY(cache.contains(QStringLiteral("team:sales")));

        // A write to an existing chat evicts nothing; the next new chat evicts chat 3.
        cache.setDetail(key(4), Agent{});
        QCOMPARE(cache.size(), 8);
        cache.setRoster(key(9), {});
        QVERIFY(!cache.contains(key(3)));
        QVERIFY(cache.contains(key(4)));
        QCOMPARE(cache.size(), 8);
    }

    void touchedWithoutEntry()
    {
        ChatHistoryCache cache;
        cache.setHasMore(key(1), true);
        const quint64 clock = cache.accessClock();
        QVERIFY(!cache.touched(key(2)));
        QCOMPARE(cache.accessClock(), clock);
        const auto entry = cache.touched(key(1));
        QVERIFY(entry);
        QCOMPARE(cache.accessClock(), clock + 1);
        QCOMPARE(entry->lastAccess, clock + 1);
    }

    void trimmingKeepsHasMore()
    {
        ChatHistoryCache cache;
        const QString k = key(1);
        cache.setHasMore(k, false);
        cache.setMessages(k, messages(1, 51));
        auto entry = cache.touched(k);
        QCOMPARE(entry->messages->size(), 50);
        QCOMPARE(entry->messages->first().id, 2);
        QCOMPARE(entry->messages->last().id, 51);
        QVERIFY(entry->messagesWereTrimmed);
        QCOMPARE(entry->hasMore, std::optional<bool>(true));

        // The service says there is nothing older, but the cache dropped message 1.
        cache.setHasMore(k, false);
        QCOMPARE(cache.touched(k)->hasMore, std::optional<bool>(true));

        // A list that fits clears the trimmed mark but leaves the flag as it was...
        cache.setMessages(k, messages(1, 50));
        entry = cache.touched(k);
        QCOMPARE(entry->messages->size(), 50);
        QVERIFY(!entry->messagesWereTrimmed);
        QCOMPARE(entry->hasMore, std::optional<bool>(true));
        // ...until the service's flag is stored again.
        cache.setHasMore(k, false);
        QCOMPARE(cache.touched(k)->hasMore, std::optional<bool>(false));
    }

    void newEntriesHoldOnlyWhatWasSet()
    {
        ChatHistoryCache cache;
        cache.setHasMore(key(1), true);
        auto entry = cache.touched(key(1));
        QCOMPARE(entry->hasMore, std::optional<bool>(true));
        QVERIFY(!entry->messages && !entry->roster && !entry->rosterIDs && !entry->detail);
        QVERIFY(!entry->messagesWereTrimmed);

        cache.setRosterIDs(key(2), {{QStringLiteral("ann"), QStringLiteral("agent-7")}});
        entry = cache.touched(key(2));
        QVERIFY(!entry->hasMore && !entry->messages && !entry->roster && !entry->detail);
        QCOMPARE(entry->rosterIDs->value(QStringLiteral("ann")), QStringLiteral("agent-7"));
    }
};

QTEST_GUILESS_MAIN(TestChatHistoryCache)
#include "tst_ChatHistoryCache.moc"
