// A chat's message list on its own: which identifiers it counts as held, the newest one,
// how a batch and a send's answer join it, and when a fetched version may replace one.

#include "ChatViewModelTestSupport.h"

#include "ViewModels/Chat/ChatMessageList.h"

#include <QSignalSpy>
#include <QTest>

using namespace ChatTest;

Q_DECLARE_METATYPE(QList<qint64>)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

QList<ChatMessage> messagesOf(const QList<qint64>& list, const QString& role = QStringLiteral("assistant"))
{
    QList<ChatMessage> out;
    for (qint64 id : list)
        out.append(decoded(message(id, role)));
    return out;
}

} // namespace

class TestChatMessageList : public QObject {
    Q_OBJECT
    ChatHistoryCache cache;
    std::optional<ChatContext> context;
    std::unique_ptr<ChatMessageList> list;

    void make(const QList<qint64>& held)
    {
        context.emplace(ChatContext{employee()});
        context->cache = &cache;
        list = std::make_unique<ChatMessageList>(*context);
        list->restore(messagesOf(held));
    }

private Q_SLOTS:
    void cleanup()
    {
        list.reset();
        context.reset();
    }

    // What a heal, a page or a catch-up would add: the identifiers the list has not held
    // since it was last replaced, each once.
    void unseen_data()
    {
        QTest::addColumn<QList<qint64>>("held");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QList<qint64>>("incoming");
        QTest::addColumn<QList<qint64>>("fresh");
        using L = QList<qint64>;
        QTest::newRow("restored ones are held; a repeat comes once") << L{1, 2} << "" << L{2, 3, 3, 4} << L{3, 4};
        QTest::newRow("a replaced list forgets the ones before it") << L{1, 2} << "replace" << L{1, 5, 6} << L{1, 6};
        QTest::newRow("prepended and merged ones are held") << L{5} << "prepend and merge" << L{3, 6, 7} << L{7};
    }
    void unseen()
    {
        QFETCH(QList<qint64>, held);
        QFETCH(QString, then);
        QFETCH(QList<qint64>, incoming);
        QFETCH(QList<qint64>, fresh);
        make(held);
        if (then == QLatin1String("replace")) {
            QVERIFY(list->replaceAll(messagesOf({5})));
        } else if (!then.isEmpty()) {
            QCOMPARE(ids(list->prependUnseen(messagesOf({4, 3, 5}))), (QList<qint64>{3, 4}));
            QCOMPARE(ids(list->mergeUnseen(messagesOf({6, 5}))), QList<qint64>{6});
        }
        QCOMPARE(ids(list->unseen(messagesOf(incoming))), fresh);
    }

    void newestId_data()
    {
        QTest::addColumn<QList<qint64>>("held");
        QTest::addColumn<std::optional<qint64>>("newest");
        QTest::newRow("nothing held") << QList<qint64>{} << std::optional<qint64>();
        QTest::newRow("only optimistic copies") << QList<qint64>{-2, -1} << std::optional<qint64>(-1);
        QTest::newRow("out of order") << QList<qint64>{3, -1, 7, 5} << std::optional<qint64>(7);
        QTest::newRow("an unreadable identifier is never the newest")
            << QList<qint64>{ChatMessage::syntheticIdFloor, 2} << std::optional<qint64>(2);
    }
    void newestId()
    {
        QFETCH(QList<qint64>, held);
        QFETCH(std::optional<qint64>, newest);
        make(held);
        QCOMPARE(list->newestId(), newest);
    }

    // A batch joins in order, one change for the append and one for the sort; the service's
    // copy of the owner's message takes the optimistic copies away with it.
    void mergeUnseen_data()
    {
        QTest::addColumn<QStringList>("delta"); // roles of messages 2, 3, ...
        QTest::addColumn<QList<qint64>>("order");
        QTest::addColumn<int>("changes");
        QTest::newRow("work only: the copy stays") << QStringList{"step"} << QList<qint64>{-1, 1, 2} << 2;
        QTest::newRow("the owner's message: the copy goes") << QStringList{"user", "assistant"}
                                                            << QList<qint64>{1, 2, 3} << 3;
    }
    void mergeUnseen()
    {
        QFETCH(QStringList, delta);
        QFETCH(QList<qint64>, order);
        QFETCH(int, changes);
        make({1});
        ChatMessage copy = decoded(message(-1, QStringLiteral("user")));
        list->appendCopy(copy);
        QSignalSpy changed(list.get(), &ChatMessageList::changed);
        const qint64 version = list->version();
        QList<ChatMessage> batch;
        for (int i = 0; i < delta.size(); ++i)
            batch.append(decoded(message(i + 2, delta[i])));
        QCOMPARE(ids(list->mergeUnseen(batch)), ids(batch));
        QCOMPARE(ids(list->messages()), order);
        QCOMPARE(changed.count(), changes);
        QCOMPARE(list->version(), version + changes);

        // The same batch again is nothing.
        QVERIFY(list->mergeUnseen(batch).isEmpty());
        QCOMPARE(changed.count(), changes);
    }

    // A send's answer takes its optimistic copy's place, unless the stream brought the
    // message first or the copy is gone.
    void settleCopy_data()
    {
        QTest::addColumn<QList<qint64>>("held");
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<QList<qint64>>("order");
        using L = QList<qint64>;
        QTest::newRow("in the copy's place") << L{1, -1} << qint64(2) << true << L{1, 2};
        QTest::newRow("a newer message after the copy: sorted") << L{1, -1, 3} << qint64(4) << true << L{1, 3, 4};
        QTest::newRow("an older message after the copy stays after") << L{1, -1, 3} << qint64(2) << true << L{1, 2, 3};
        QTest::newRow("the stream brought it first") << L{1, -1, 2} << qint64(2) << false << L{1, -1, 2};
        QTest::newRow("the copy is gone") << L{1} << qint64(2) << false << L{1};
    }
    void settleCopy()
    {
        QFETCH(QList<qint64>, held);
        QFETCH(qint64, stored);
        QFETCH(bool, settled);
        QFETCH(QList<qint64>, order);
        make(held);
        const qint64 version = list->version();
        QCOMPARE(list->settleCopy(-1, decoded(message(stored, QStringLiteral("user")))), settled);
        QCOMPARE(ids(list->messages()), order);
        QCOMPARE(list->version(), version + (settled ? 1 : 0));
        if (settled)
            QVERIFY(list->unseen(messagesOf({stored})).isEmpty());
    }

    // A fetched version replaces a message only while the message is the version it was
    // fetched for.
    void replaceVersion()
    {
        make({});
        const ChatMessage shortened = decoded(message(5, QStringLiteral("step"), QStringLiteral("Searching…")));
        const ChatMessage streamed = decoded(message(5, QStringLiteral("step"), QStringLiteral("Searched: 3 results")));
        const ChatMessage full =
            decoded(message(5, QStringLiteral("step"), QStringLiteral("Searching the web (full)")));
        list->merge(shortened);
        list->merge(streamed);
        QVERIFY(!list->replaceVersion(shortened, full));
        QCOMPARE(list->messages().first().content, streamed.content);
        QVERIFY(list->replaceVersion(streamed, full));
        QCOMPARE(list->messages().first().content, full.content);
        QVERIFY(list->remove(5));
        QVERIFY(!list->replaceVersion(full, streamed));
        QVERIFY(list->isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestChatMessageList)
#include "tst_ChatMessageList.moc"
