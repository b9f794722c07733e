// The chat model prepares what the transcript draws before it draws it: every message's
// presentation and the parsed Markdown of the employee's plain and report answers, off
// the main thread, under the very key a message's bubble reads.

#include "ChatViewModelTestSupport.h"

#include "Models/Markdown/MarkdownRenderCache.h"
#include "Models/Transcript/MessageRenderCache.h"
#include "Models/Transcript/MessagePresentationResolver.h"

#include <QTest>

using namespace ChatTest;

namespace {

QString text(const ChatMessage& m)
{
    return MessagePresentationResolver::displayText(m);
}

// The key a message's bubble reads for the style, with readable prose on.
QString bubbleKey(const ChatMessage& m, MarkdownPresentationStyle style)
{
    return MarkdownRenderCache::renderKey(MessageRenderCache::messageKey(style, m), style, text(m), true);
}

bool warmed(const ChatMessage& m)
{
    const auto& cache = MarkdownRenderCache::shared();
    return cache.contains(bubbleKey(m, MarkdownPresentationStyle::plain))
        || cache.contains(bubbleKey(m, MarkdownPresentationStyle::report));
}

} // namespace

class TestChatViewModelRenderWarmUp : public QObject {
    Q_OBJECT
    ChatBench bench;

private Q_SLOTS:
    void init() { bench.setUp(); }
    void cleanup() { bench.tearDown(); }

    // A chat restored from the history cache warms its messages at once: the answers in
    // the style they are drawn in, and nothing for the owner's messages, steps, cards or
    // blank answers.
    void restoredMessages()
    {
        const QJsonObject noParts{{QStringLiteral("msg_parts"), QJsonArray{}}};
        const QJsonObject parts{{QStringLiteral("msg_parts"), QJsonArray{QStringLiteral("First part"), QStringLiteral("second")}}};
        const QList<ChatMessage> list{
            decoded(message(9101, QStringLiteral("user"), QStringLiteral("Compare the suppliers"))),
            decoded(message(9102, QStringLiteral("step"), QStringLiteral("Searching the web"),
                            {{QStringLiteral("kind"), QStringLiteral("tool_done")}})),
            decoded(message(9103, QStringLiteral("step"), QStringLiteral("Hire a helper"),
                            {{QStringLiteral("kind"), QStringLiteral("approval_request")}})),
            decoded(message(9104, QStringLiteral("assistant"), QStringLiteral(" \t  \t"))),
            decoded(message(9105, QStringLiteral("assistant"), QStringLiteral("The content counts"), noParts)),
            decoded(message(9106, QStringLiteral("assistant"), QStringLiteral("ignored"), parts)),
            decoded(message(9107, QStringLiteral("assistant"), QStringLiteral("\n\n"))),
            decoded(message(9108, QStringLiteral("assistant"),
                            QStringLiteral("## Supplier comparison\n\n1. Northwind: ships in 2 days\n"
                                           "2. Contoso: 12% cheaper\n3. Fabrikam: best reviews\n\nSources: supplier sites"))),
        };
        bench.cache->setMessages(QStringLiteral("a1"), list);
        bench.model = makeModel(*bench.f, *bench.cache, bench.time);
        QTRY_VERIFY(warmed(list.last())); // warmed in list order: the rest is done by now

        // Every message's presentation is in the resolver's cache already.
        for (const ChatMessage& m : list) {
            const PresentationCache::Source source{m.role, m.content, m.metadata.raw};
            QVERIFY2(MessagePresentationResolver::cache().find(
                         MessagePresentationResolver::cacheKey(m, ChatSurface::solo), source),
                     qPrintable(QString::number(m.id)));
        }
        for (const ChatMessage& m : list) {
            const MessagePresentation shown = MessagePresentationResolver::cachedResolve(m, ChatSurface::solo);
            const bool answer = m.role == QLatin1String("assistant")
                && (shown.variant == MessageVariant::plain || shown.variant == MessageVariant::report);
            const bool expected = answer && m.id != 9104;
            QVERIFY2(warmed(m) == expected, qPrintable(QString::number(m.id)));
            if (expected) {
                const auto style = shown.variant == MessageVariant::report ? MarkdownPresentationStyle::report
                                                                           : MarkdownPresentationStyle::plain;
                QVERIFY(MarkdownRenderCache::shared().contains(bubbleKey(m, style)));
            }
        }
        QCOMPARE(MessagePresentationResolver::cachedResolve(list.last(), ChatSurface::solo).variant, MessageVariant::report);
        QCOMPARE(text(list[5]), QStringLiteral("First part\n\nsecond"));
        QVERIFY(bench.f->server.requests().empty());
    }

    // A message from the stream is warmed before it is drawn; a longer version of it gets
    // an entry of its own.
    void streamedMessage()
    {
        bench.model = makeModel(*bench.f, *bench.cache, bench.time);
        runTask(bench.model->start());
        QTRY_COMPARE(bench.chat->stream().openConnections(), 1);
        const QJsonObject first = message(9201, QStringLiteral("assistant"), QStringLiteral("Working on it"));
        bench.chat->push(first);
        QTRY_VERIFY(warmed(decoded(first)));
        const QJsonObject longer = message(9201, QStringLiteral("assistant"), QStringLiteral("Working on it: done."));
        QVERIFY(!warmed(decoded(longer)));
        bench.chat->push(longer);
        QTRY_VERIFY(warmed(decoded(longer)));
        QTRY_COMPARE(bench.model->messages().last().content, QStringLiteral("Working on it: done."));
    }

    // A page that changes the list warms its newest messages; an older page its own.
    void historyPages()
    {
        for (qint64 id = 9301; id <= 9360; ++id)
            bench.chat->store(message(id, QStringLiteral("assistant"), QStringLiteral("Answer %1").arg(id)));
        bench.model = makeModel(*bench.f, *bench.cache, bench.time);
        runTask(bench.model->history().loadNewest(false));
        QCOMPARE(bench.model->messages().size(), 50);
        QTRY_VERIFY(warmed(bench.model->messages().last()));
        QTRY_VERIFY(warmed(bench.model->messages().first()));
        QVERIFY(runTask(bench.model->history().loadOlder()));
        QTRY_VERIFY(warmed(bench.model->messages().first()));
    }
};

QTEST_GUILESS_MAIN(TestChatViewModelRenderWarmUp)
#include "tst_ChatViewModelRenderWarmUp.moc"
