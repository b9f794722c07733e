/*
 * Checks the text prepared for a bubble, where a long one folds, and the cache that keeps prepared
 * texts between calls. Messages are built through ChatMessage::fromJson, turned into a BubbleText
 * and read back as text, character count and folded prefix. The cache is static and shared by the
 * whole process, so it is emptied before each test; the cache tests then rely on the exact order
 * of their calls, since the entry counts they check build up from one call to the next.
 */
#include "Models/Transcript/BubbleText.h"
#include "Models/Text/FoldToggle.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {

// The metadata key is left out when empty, so such a message parses as one that came without
// metadata.
ChatMessage message(qint64 id, const QString& role, const QString& content, const QJsonObject& metadata = {})
{
    QJsonObject json{{"id", id}, {"role", role}, {"content", content}};
    if (!metadata.isEmpty())
        json.insert("metadata", metadata);
    return ChatMessage::fromJson(json);
}

} // namespace

// The text a bubble shows and copies, and how long owner texts fold.
class tst_BubbleText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each data row as well as each plain test, so rows that reuse an id, as the
    // preparedText rows do with 7, start without an entry from the row before.
    void init() { BubbleText::clearCache(); }

    void foldBoundaries_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("folds");
        QTest::newRow("1399") << 1399 << false;
        QTest::newRow("1400 shows whole") << 1400 << false;
        QTest::newRow("1401 folds") << 1401 << true;
    }
    void foldBoundaries()
    {
        QFETCH(int, length);
        QFETCH(bool, folds);
        const BubbleText box = BubbleText::of(message(1, "user", QString(length, QLatin1Char('a'))));
        QCOMPARE(box.count, length);
        QCOMPARE(BubbleText::folds(box.count), folds);
        if (folds) {
            // Folding starts above 1400 characters but keeps only 700, so a text of 1401 hides 701
            // rather than a single character.
            QCOMPARE(box.visible(true), QString(700, QLatin1Char('a')));
            QCOMPARE(FoldToggle::label(box.count, false), QStringLiteral("Show more \u00B7 1401 chars"));
        }
        QCOMPARE(box.visible(false), box.text);
        QCOMPARE(FoldToggle::label(box.count, true), QStringLiteral("Show less"));
    }

    // Characters are user-perceived ones: a flag emoji is one, and a cut never splits it.
    void foldCountsCharactersNotCodeUnits()
    {
        // Two regional indicators of two UTF-16 units each make four units per flag. The text is
        // 5604 units long but counts as 1401, and its folded part is 700 flags, or 2800 units.
        const QString flag = QStringLiteral("\U0001F1EB\U0001F1F7");
        QString text;
        for (int i = 0; i < 1401; ++i)
            text += flag;
        const BubbleText box = BubbleText::of(message(2, "user", text));
        QCOMPARE(box.count, 1401);
        QCOMPARE(box.visible(true), text.left(700 * flag.size()));
    }

    void foldedPrefix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString body(1500, QLatin1Char('b'));
        QTest::newRow("no line break: exactly 700") << body << body.left(700);
        // The breaks stand at 300 and 501, both within the first 700 characters. The later one
        // wins and is itself dropped, which leaves 501 characters with the first break still
        // inside.
        QTest::newRow("cut at the last break in the prefix")
            << (QString(300, 'x') + "\n" + QString(200, 'y') + "\n" + body) << (QString(300, 'x') + "\n" + QString(200, 'y'));
        // Cutting at a break in position 0 would leave nothing to show, so the full 700 characters
        // stay: the break and 699 letters.
        QTest::newRow("only break first: uncut") << ("\n" + body) << ("\n" + body.left(699));
        QTest::newRow("break after the prefix is ignored")
            << (QString(800, 'x') + "\n" + body) << QString(700, 'x');
    }
    void foldedPrefix()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(BubbleText::foldedPrefix(text), expected);
    }

    void preparedText_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QJsonObject>("metadata");
        QTest::addColumn<QString>("expected");
        const QJsonObject parts{{"msg_parts", QJsonArray{"First half.", "Second half."}}};
        QTest::newRow("parts joined by a blank line") << "assistant" << "ignored" << parts
                                                      << "First half.\n\nSecond half.";
        QTest::newRow("empty parts fall back to content")
            << "assistant" << "Plain." << QJsonObject{{"msg_parts", QJsonArray{}}} << "Plain.";
        // The line break before the options goes with them, so no blank end is left behind.
        QTest::newRow("employee options line removed")
            << "assistant" << "Which one?\nOPTIONS: Red | Blue" << QJsonObject{} << "Which one?";
        QTest::newRow("owner text never parsed")
            << "user" << "Which one?\nOPTIONS: Red | Blue" << QJsonObject{} << "Which one?\nOPTIONS: Red | Blue";
    }
    void preparedText()
    {
        QFETCH(QString, role);
        QFETCH(QString, content);
        QFETCH(QJsonObject, metadata);
        QFETCH(QString, expected);
        QCOMPARE(BubbleText::of(message(7, role, content, metadata)).text, expected);
    }

    // One entry per identifier: a growing message replaces its entry with a fresh text, and
    // so does one edited in place at the same length; the key still names the length and text.
    void memoKeyedById()
    {
        // With é as a single code point the word has five UTF-16 units but six UTF-8 bytes, and
        // the key carries the 6.
        QVERIFY(BubbleText::key(message(42, "assistant", "héllo")).startsWith(QStringLiteral("42:6:")));
        QCOMPARE(BubbleText::of(message(41, "assistant", "Total: 10 units")).text, QStringLiteral("Total: 10 units"));
        // Both totals have 15 characters and the same id, so a cache that compared only id and
        // length would return the old 10 here.
        QCOMPARE(BubbleText::of(message(41, "assistant", "Total: 20 units")).text, QStringLiteral("Total: 20 units"));
        // Drops the entry of message 41, which would otherwise make the counts below one too high.
        BubbleText::clearCache();
        BubbleText::of(message(42, "assistant", "Hello"));
        BubbleText::of(message(42, "assistant", "Hello"));
        QCOMPARE(BubbleText::cachedCount(), 1);
        const QString shorter = BubbleText::key(message(42, "assistant", "Hello"));
        QCOMPARE(BubbleText::of(message(42, "assistant", "Hello there")).text, QStringLiteral("Hello there"));
        QCOMPARE(BubbleText::cachedCount(), 1);
        QVERIFY(BubbleText::key(message(42, "assistant", "Hello there")) != shorter);
        // The longer text took over the entry, so going back to the shorter one must not return
        // "Hello there".
        QCOMPARE(BubbleText::of(message(42, "assistant", "Hello")).text, QStringLiteral("Hello"));
    }

    // A text of megabytes is kept among the few long ones: it neither pushes out the ordinary
    // texts held beside it nor is pushed out by the next ordinary text, so a row that comes
    // back finds its text ready instead of preparing it again.
    void aLongTextStaysBesideTheOrdinaryOnes()
    {
        BubbleText::clearCache();
        const ChatMessage first = message(60, "assistant", "First");
        const ChatMessage second = message(61, "assistant", "Second");
        BubbleText::of(first);
        BubbleText::of(second);
        // The size is derived from the limit, one unit over half of it, so the test follows when
        // the limit changes.
        const ChatMessage huge = message(62, "assistant", QString(BubbleText::cacheCostLimit / 2 + 1, QLatin1Char('w')));
        QCOMPARE(BubbleText::of(huge).count, BubbleText::cacheCostLimit / 2 + 1);
        QVERIFY(BubbleText::held(first));
        QVERIFY(BubbleText::held(second));
        QCOMPARE(BubbleText::of(message(63, "assistant", "Next")).text, QStringLiteral("Next"));
        QVERIFY(BubbleText::held(huge));
        // Messages 60 to 63 hold one entry each, so four means that nothing was pushed out.
        QCOMPARE(BubbleText::cachedCount(), 4);
    }
};

QTEST_GUILESS_MAIN(tst_BubbleText)
#include "tst_BubbleText.moc"
