/*
 * Checks the two steps that turn a response body into events, each on its own: byte chunks are fed
 * to a line reader, and finished lines are fed to a frame parser. Both keep state between calls,
 * so every row starts with a fresh object and feeds its input in order. Line rows also call
 * finish() after the last chunk to collect an unterminated line. Results are flattened to string
 * lists so that a failed comparison covers order, count and content together.
 */
#include "Net/Stream/SSEFrameParser.h"
#include "Net/Stream/SSELineReader.h"

#include <QTest>

Q_DECLARE_METATYPE(QList<SSERawEvent>)

namespace {
// "name|data" per completed event.
QStringList eventsOf(const QStringList& lines)
{
    // One parser takes all the lines, because the name and data gathered so far must survive until
    // the empty line. An event still open after the last line is left out of the result.
    SSEFrameParser parser;
    QStringList out;
    for (const QString& line : lines)
        if (auto e = parser.feed(line))
            out << e->event + QLatin1Char('|') + e->data;
    return out;
}
} // namespace

class TestSSEFrameParser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void frames_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("named event with data")
            << QStringList{"event: message-insert", R"(data: {"id":1})", ""} << QStringList{R"(message-insert|{"id":1})"};
        QTest::newRow("two data lines joined by one line feed")
            << QStringList{"data: a", "data: b", ""} << QStringList{"message|a\nb"};
        QTest::newRow("no space after the colon") << QStringList{"data:x", ""} << QStringList{"message|x"};
        QTest::newRow("only one space removed") << QStringList{"data:  x", ""} << QStringList{"message| x"};
        QTest::newRow("one space removed from the name") << QStringList{"event:  ready", ""} << QStringList{" ready|"};
        QTest::newRow("named event without data") << QStringList{"event: ready", ""} << QStringList{"ready|"};
        // The input is one empty line, not an empty list; the expected list has no entries at all.
        QTest::newRow("empty line alone gives nothing") << QStringList{""} << QStringList{};
        QTest::newRow("second empty line gives nothing") << QStringList{"data: a", "", ""} << QStringList{"message|a"};
        // If the name were kept, the second event would come out as "ready|x".
        QTest::newRow("name resets after an event")
            << QStringList{"event: ready", "", "data: x", ""} << QStringList{"ready|", "message|x"};
        QTest::newRow("comment, id and retry change nothing")
            << QStringList{": keep-alive", "id: 7", "retry: 100", "data: x", ": again", ""} << QStringList{"message|x"};
        // Taken as an empty data line, the bare "data" would give "message|\nx" instead.
        QTest::newRow("line without colon ignored") << QStringList{"data", "data: x", ""} << QStringList{"message|x"};
        QTest::newRow("field names are case-sensitive")
            << QStringList{"Event: ready", "DATA: y", "data: x", ""} << QStringList{"message|x"};
        QTest::newRow("empty data line counts as a line")
            << QStringList{"data:", "data: b", ""} << QStringList{"message|\nb"};
        // The joined data is empty and there is no name, so nothing is delivered; a name alone is
        // enough, as in "named event without data".
        QTest::newRow("data only of empty lines is no event") << QStringList{"data:", ""} << QStringList{};
        QTest::newRow("colon inside the value kept") << QStringList{"data: a: b", ""} << QStringList{"message|a: b"};
        QTest::newRow("last event name wins") << QStringList{"event: a", "event: b", "data: x", ""} << QStringList{"b|x"};
    }
    void frames()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, events);
        QCOMPARE(eventsOf(lines), events);
    }

    // What an event holds is measured in the bytes it arrived as (UTF-8), with a line feed
    // per data line; comments and names hold nothing; a completed event holds nothing more.
    void heldSize()
    {
        SSEFrameParser parser;
        parser.feed(u"event: message-insert");
        parser.feed(u": a comment");
        QCOMPARE(parser.heldSize(), qsizetype(0));
        // With the line feed this makes 4; counting UTF-16 units would give 3.
        parser.feed(u"data: a\u00E9");              // a, e acute: 1 + 2 bytes
        QCOMPARE(parser.heldSize(), qsizetype(4));
        parser.feed(u"data: \u20AC\U0001F600");    // euro sign, an emoji: 3 + 4 bytes
        QCOMPARE(parser.heldSize(), qsizetype(4 + 8));
        QVERIFY(parser.feed(u"").has_value());
        QCOMPARE(parser.heldSize(), qsizetype(0));
    }

    void lines_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QStringList>("lines"); // the last one, if any, is what finish() gives
        QTest::addColumn<bool>("hasRest");
        QTest::newRow("LF") << QList<QByteArray>{"a\nb\n"} << QStringList{"a", "b"} << false;
        QTest::newRow("CR LF") << QList<QByteArray>{"a\r\nb\r\n"} << QStringList{"a", "b"} << false;
        QTest::newRow("CR alone") << QList<QByteArray>{"a\rb\r"} << QStringList{"a", "b"} << false;
        QTest::newRow("empty lines kept") << QList<QByteArray>{"a\n\n\r\n\r\r"} << QStringList{"a", "", "", "", ""} << false;
        // The line feed opening the second chunk belongs to the earlier carriage return; taken
        // alone it would add an empty line between "a" and "b".
        QTest::newRow("CR LF split between reads") << QList<QByteArray>{"a\r", "\nb\n"} << QStringList{"a", "b"} << false;
        QTest::newRow("CR then empty line over two reads")
            << QList<QByteArray>{"a\r", "\r\n"} << QStringList{"a", ""} << false;
        QTest::newRow("line split between reads") << QList<QByteArray>{"da", "ta: x\n"} << QStringList{"data: x"} << false;
        QTest::newRow("last line without terminator") << QList<QByteArray>{"a\nrest"} << QStringList{"a", "rest"} << true;
        // C3 A9 is one character, so decoding each chunk separately would spoil it.
        QTest::newRow("UTF-8 split between reads")
            << QList<QByteArray>{"caf\xC3", "\xA9\n"} << QStringList{QStringLiteral("caf\u00E9")} << false;
        // The literal is split because "b" would otherwise be read as another hex digit of the
        // escape.
        QTest::newRow("invalid UTF-8 becomes the replacement character")
            << QList<QByteArray>{"a\xFF" "b\n"} << QStringList{QStringLiteral("a\uFFFDb")} << false;
    }
    void lines()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, lines);
        QFETCH(bool, hasRest);
        SSELineReader reader;
        QStringList out;
        for (const auto& chunk : chunks)
            out << reader.feed(chunk);
        // Must follow the last chunk. Input that ends in a terminator, even a lone carriage
        // return, leaves no rest rather than an empty line.
        const auto rest = reader.finish();
        QCOMPARE(rest.has_value(), hasRest);
        if (rest)
            out << *rest;
        QCOMPARE(out, lines);
    }
};

QTEST_GUILESS_MAIN(TestSSEFrameParser)
#include "tst_SSEFrameParser.moc"
