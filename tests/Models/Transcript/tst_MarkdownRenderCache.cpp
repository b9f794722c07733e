/*
 * Checks that a message's Markdown is parsed once for each key, and that a bubble later finds the
 * blocks that warming stored. The tests reach the cache through a parse hook that counts its
 * calls, so a hit shows as a count that stays the same. Warming and drawing must build equal keys,
 * or the bubble parses again. Other tests fix the cost of an entry, eviction by count and by cost,
 * and reading while worker threads warm the same cache.
 */
#include "MarkdownDescribe.h"
#include "Models/Transcript/BubbleText.h"
#include "Models/Markdown/MarkdownRenderCache.h"
#include "Models/Transcript/MessageRenderCache.h"
#include "Models/Transcript/MessagePresentationResolver.h"
#include "Models/Markdown/ReportDocumentParser.h"

#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// A cache whose parse hook counts its calls (and parses as the real one does).
struct CountingCache {
    // Atomic because prewarm runs the hook on worker threads in concurrentWarmingAndReading.
    // Declared before the cache, so it exists before the hook can be called.
    std::atomic<int> parses{0};
    MarkdownRenderCache cache{[this](const QString& text, MarkdownPresentationStyle style, bool readableProse,
                                     std::optional<qsizetype> shownCost) {
        ++parses;
        return ReportDocumentParser::blocks(text, style, readableProse, shownCost);
    }};
};

ChatMessage assistant(qint64 id, const QString& content, JSONObject metadata = {})
{
    ChatMessage m;
    m.id = id;
    m.role = QStringLiteral("assistant");
    m.content = content;
    m.metadata.raw = std::move(metadata);
    return m;
}

const auto plain = MarkdownPresentationStyle::plain;
const auto report = MarkdownPresentationStyle::report;

// What a chat bubble's Markdown view asks the cache for.
MarkdownRenderCache::Blocks bubbleBlocks(MarkdownRenderCache& cache, const ChatMessage& message,
                                         MarkdownPresentationStyle style)
{
    // Key and blocks are made from the text the bubble draws, not from message.content, which
    // differs when the message has parts or an OPTIONS line.
    const QString text = BubbleText::of(message).text;
    // The message key already names the style, so renderKey adds no second prefix and only appends
    // |rp for readable prose. The flag has to be true here as it is when warming, or the keys
    // would differ and the lookup would parse again.
    const QString key = MarkdownRenderCache::renderKey(MessageRenderCache::messageKey(style, message), style, text, true);
    return cache.blocks(text, key, style, true);
}

} // namespace

class TestMarkdownRenderCache : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void renderKeys()
    {
        const QString hi = QStringLiteral("Hi");
        // Without a caller key, the style and the whole text form the key; with one, both are
        // dropped and only |rp may follow. The caller key must therefore tell styles apart itself,
        // as messageKey does.
        QCOMPARE(MarkdownRenderCache::renderKey(std::nullopt, plain, hi, false), QStringLiteral("plain|Hi"));
        QCOMPARE(MarkdownRenderCache::renderKey(std::nullopt, plain, hi, true), QStringLiteral("plain|Hi|rp"));
        QCOMPARE(MarkdownRenderCache::renderKey(std::nullopt, report, hi, false), QStringLiteral("report|Hi"));
        QCOMPARE(MarkdownRenderCache::renderKey(QStringLiteral("k"), report, hi, true), QStringLiteral("k|rp"));
        QCOMPARE(MarkdownRenderCache::renderKey(QStringLiteral("k"), plain, hi, false), QStringLiteral("k"));

        const ChatMessage m = assistant(42, QStringLiteral("Héllo"));
        const QString key = MessageRenderCache::messageKey(report, m);
        // 42 is the identifier and 6 the length in UTF-8 bytes: Héllo has five characters, but é
        // takes two bytes. What follows the second colon is left open; the next comparison only
        // checks that an equal message repeats it.
        QVERIFY2(key.startsWith(QStringLiteral("report|42:6:")), qPrintable(key));
        QCOMPARE(MessageRenderCache::messageKey(report, assistant(42, QStringLiteral("Héllo"))), key);
        QVERIFY(MessageRenderCache::messageKey(plain, m).startsWith(QStringLiteral("plain|42:6:")));
    }

    void sameTextInTwoStylesIsParsedTwice()
    {
        CountingCache c;
        const QString text = QStringLiteral("- **A** — one");
        const auto asPlain = c.cache.blocks(text, MarkdownRenderCache::renderKey(std::nullopt, plain, text, false), plain, false);
        const auto asReport = c.cache.blocks(text, MarkdownRenderCache::renderKey(std::nullopt, report, text, false), report, false);
        QCOMPARE(c.parses.load(), 2);
        QCOMPARE(c.cache.count(), 2);
        // The plain style keeps the ** marks, while the report style has made the item a report
        // row without them, so one entry could not serve both.
        QCOMPARE(describeBlocks(asPlain), QStringLiteral("bullet@0[**A** — one]"));
        QCOMPARE(describeBlocks(asReport), QStringLiteral("report[A — one]"));
        // Asked again: hits, no parse.
        c.cache.blocks(text, MarkdownRenderCache::renderKey(std::nullopt, report, text, false), report, false);
        QCOMPARE(c.parses.load(), 2);
    }

    void emptyTextIsStoredAtCostOne()
    {
        CountingCache c;
        // An empty block list is a result worth keeping, not a sign of a miss: the second call
        // returns it without another parse.
        QVERIFY(c.cache.blocks(QString(), QStringLiteral("plain|"), plain, false).isEmpty());
        QVERIFY(c.cache.blocks(QString(), QStringLiteral("plain|"), plain, false).isEmpty());
        QCOMPARE(c.parses.load(), 1);
        QCOMPARE(c.cache.totalCost(), qint64(1));
    }

    void costIsFourPerUtf8Byte()
    {
        QCOMPARE(MarkdownRenderCache::cost(u"abc"), qint64(12));
        // é is two bytes in UTF-8, so 2 * 4 = 8; the emoji below is four bytes and costs 16. Empty
        // text would come out free and is charged 1 instead.
        QCOMPARE(MarkdownRenderCache::cost(u"é"), qint64(8));
        QCOMPARE(MarkdownRenderCache::cost(u"🔥"), qint64(16));
        QCOMPARE(MarkdownRenderCache::cost(u""), qint64(1));
        // A short key is charged for the text, not the key.
        CountingCache c;
        c.cache.blocks(QString(100, u'x'), QStringLiteral("k"), plain, false);
        QCOMPARE(c.cache.totalCost(), qint64(400));
    }

    void sameCallerKeySharesOneEntry()
    {
        CountingCache c;
        const auto first = c.cache.blocks(QStringLiteral("first"), QStringLiteral("k"), plain, false);
        // A lookup goes by the key alone and doesn't compare the text, so the second call gets the
        // blocks of the first. A caller that reuses a key for changed text would show old blocks.
        const auto second = c.cache.blocks(QStringLiteral("second"), QStringLiteral("k"), plain, false);
        QCOMPARE(c.parses.load(), 1);
        QCOMPARE(describeBlocks(second), QStringLiteral("para(first)"));
        QCOMPARE(second, first);
    }

    void prewarmedMessageIsAHit()
    {
        CountingCache c;
        const ChatMessage plainReply = assistant(7, QStringLiteral("Sure, I will call them tomorrow."));
        const ChatMessage reportReply =
            assistant(8, QStringLiteral("## Findings\n\n1. **Revenue** — grew 20%\n2. **Costs** — flat\n\nSources: Q3 memo"));
        const ChatMessage inParts = assistant(
            9, QStringLiteral("ignored"),
            {{QStringLiteral("msg_parts"), JSONValue::Array{JSONValue("First part."), JSONValue("- second part")}}});
        ChatMessage fromUser = assistant(10, QStringLiteral("Please compare them"));
        fromUser.role = QStringLiteral("user");
        const ChatMessage blank = assistant(11, QStringLiteral(" \t "));
        const QList<ChatMessage> history{plainReply, reportReply, inParts, fromUser, blank};
        // The bubble below asks in the report style. Were this reply resolved as plain, warming
        // would store it under a plain key and the later lookup would miss.
        QCOMPARE(MessagePresentationResolver::cachedResolve(reportReply, ChatSurface::solo).variant, MessageVariant::report);

        MessageRenderCache::prewarm(c.cache, history, ChatSurface::solo);
        // Five messages, three parses: the user's message and the blank one are passed over.
        QCOMPARE(c.parses.load(), 3);
        QCOMPARE(c.cache.count(), 3);
        // Warming again parses nothing.
        MessageRenderCache::prewarm(c.cache, history, ChatSurface::solo);
        QCOMPARE(c.parses.load(), 3);

        // The bubbles find their blocks without parsing.
        const auto reportBlocks = bubbleBlocks(c.cache, reportReply, report);
        QCOMPARE(describeBlocks(reportBlocks),
                 QStringLiteral("h2(Findings) / report#1[Revenue — grew 20% | Costs — flat] / para(Sources: Q3 memo)"));
        QCOMPARE(describeBlocks(bubbleBlocks(c.cache, inParts, plain)),
                 QStringLiteral("para(First part.) / bullet@0[second part]"));
        bubbleBlocks(c.cache, plainReply, plain);
        QCOMPARE(c.parses.load(), 3);

        // A reply ending in an options line is warmed with the text its bubble draws.
        const ChatMessage withOptions = assistant(13, QStringLiteral("Which day suits you?\nOPTIONS: Monday | Tuesday"));
        MessageRenderCache::prewarm(c.cache, {withOptions}, ChatSurface::solo);
        QCOMPARE(c.parses.load(), 4);
        QCOMPARE(describeBlocks(bubbleBlocks(c.cache, withOptions, plain)), QStringLiteral("para(Which day suits you?)"));
        QCOMPARE(c.parses.load(), 4);

        // A bubble whose message was not warmed parses once and stores under the same key.
        bubbleBlocks(c.cache, fromUser, plain);
        QCOMPARE(c.parses.load(), 5);
        bubbleBlocks(c.cache, fromUser, plain);
        QCOMPARE(c.parses.load(), 5);
    }

    // A message edited in place to a text of the same length (a figure corrected, a typo
    // fixed) must not show the blocks of its earlier text.
    void editAtTheSameLengthIsAMiss()
    {
        CountingCache c;
        ChatMessage message = assistant(12, QStringLiteral("Total: 10 units"));
        MessageRenderCache::prewarm(c.cache, {message}, ChatSurface::solo);
        QCOMPARE(describeBlocks(bubbleBlocks(c.cache, message, plain)), QStringLiteral("para(Total: 10 units)"));
        QCOMPARE(c.parses.load(), 1);

        message.content = QStringLiteral("Total: 20 units");
        // The first two fields of the key stay the same, as both totals are 15 bytes long. The
        // miss has to come from the last field, which must depend on the text itself.
        QCOMPARE(MessageRenderCache::messageKey(plain, message).section(u':', 0, 1),
                 QStringLiteral("plain|12:15")); // identifier and length unchanged
        QCOMPARE(describeBlocks(bubbleBlocks(c.cache, message, plain)), QStringLiteral("para(Total: 20 units)"));
        QCOMPARE(c.parses.load(), 2);
    }

    void boundedByCountAndCost()
    {
        CountingCache c;
        for (int i = 0; i < MarkdownRenderCache::entryLimit + 20; ++i)
            c.cache.blocks(QStringLiteral("text %1").arg(i), QStringLiteral("k%1").arg(i), plain, false);
        QCOMPARE(c.cache.count(), MarkdownRenderCache::entryLimit);
        QVERIFY(!c.cache.contains(QStringLiteral("k0")));
        // With entryLimit at 300 the loop writes k0 to k319 and twenty entries go, k0 among them.
        // A lower limit would never write k319, so this name has to change with it.
        QVERIFY(c.cache.contains(QStringLiteral("k319")));

        // Three texts of 1 MiB cost 4 MiB each: the third pushes the oldest out.
        CountingCache big;
        const QString mib(1 << 20, u'a');
        for (int i = 0; i < 4; ++i)
            big.cache.blocks(mib, QStringLiteral("big%1").arg(i), plain, false);
        QCOMPARE(big.cache.count(), 3);
        QVERIFY(!big.cache.contains(QStringLiteral("big0")));
        // Four texts of 4 * 1048576 = 4194304 went in and three remain, 12582912 in all. Only the
        // cost limit can be at work, as four entries are far below the count limit.
        QCOMPARE(big.cache.totalCost(), qint64(3) * 4 * (1 << 20));
        // An evicted text is parsed again when next shown.
        big.cache.blocks(mib, QStringLiteral("big0"), plain, false);
        QCOMPARE(big.parses.load(), 5);
    }

    // Warming on worker threads while the main thread reads: every reader gets the blocks
    // of its own text.
    void concurrentWarmingAndReading()
    {
        CountingCache c;
        QList<ChatMessage> messages;
        for (int i = 0; i < 200; ++i)
            messages.append(assistant(1000 + i, QStringLiteral("- **Item %1** — detail\n\nSource: [S](https://s.example/%1)").arg(i)));
        std::vector<std::thread> workers;
        for (int t = 0; t < 4; ++t)
            workers.emplace_back([&c, &messages] { MessageRenderCache::prewarm(c.cache, messages, ChatSurface::solo); });
        for (int round = 0; round < 3; ++round) {
            for (const ChatMessage& m : messages) {
                // The style the bubble draws the message in.
                const auto style = MessagePresentationResolver::cachedResolve(m, ChatSurface::solo).variant
                        == MessageVariant::report
                    ? report
                    : plain;
                // Compared with a fresh parse of the message's own content, which equals the
                // bubble's text here since these messages have no parts or options.
                QCOMPARE(bubbleBlocks(c.cache, m, style), ReportDocumentParser::blocks(m.content, style, true));
            }
        }
        for (auto& worker : workers)
            worker.join();
        // One entry per message: warming and reading chose the same style and key, otherwise the
        // count would exceed 200.
        QCOMPARE(c.cache.count(), 200);
    }
};

QTEST_APPLESS_MAIN(TestMarkdownRenderCache)
#include "tst_MarkdownRenderCache.moc"
