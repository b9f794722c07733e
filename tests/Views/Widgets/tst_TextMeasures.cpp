// The measures the labels share: each answer is what QFontMetrics or WrappedText gives, a
// question asked again is answered from what was kept, any change of text, font, width or
// flags is measured anew, and what is kept stays within its bounds, the least recently used
// going first.
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/TextMeasures.h"
#include "Views/Widgets/WrappedText.h"

#include <QFontMetrics>
#include <QTest>

namespace {

const QString sentence = QStringLiteral("Wholesale buyer 12 prefers invoices in euros and samples before the spring fair");

} // namespace

class TestTextMeasures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::registerBundled(); }

    void answersAsMeasured_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("flags");
        QTest::newRow("one line") << QStringLiteral("Ceramics webshop") << 2000 << int(Qt::AlignLeft | Qt::TextExpandTabs);
        QTest::newRow("wrapped") << sentence << 160 << int(Qt::AlignLeft | Qt::TextWordWrap | Qt::TextExpandTabs);
        QTest::newRow("tabs and lines") << QStringLiteral("Tier\tprice\nbronze\t12\nsilver\t18") << 300
                                        << int(Qt::AlignLeft | Qt::TextWordWrap | Qt::TextExpandTabs);
        QTest::newRow("right to left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD ").repeated(30) << 120
                                       << int(Qt::AlignRight | Qt::TextWordWrap);
        QTest::newRow("a word wider than the width") << QString(300, u'x') << 90 << int(Qt::TextWordWrap);
    }
    void answersAsMeasured()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, flags);
        TextMeasures measures(100, 1 << 20);
        const QFont font = AppFonts::inter(12.5);
        const QRect expected = QFontMetrics(font).boundingRect(0, 0, width, 2000, flags, text);
        QCOMPARE(measures.boundingRect(font, width, 2000, flags, text), expected);
        QCOMPARE(measures.boundingRect(font, width, 2000, flags, text), expected); // kept
        QCOMPARE(measures.lines(text, font, width, 3), WrappedText::lay(text, font, width, 3).texts);
        QCOMPARE(measures.lines(text, font, width, 3), WrappedText::lay(text, font, width, 3).texts);
        QCOMPARE(measures.advance(font, text), QFontMetrics(font).horizontalAdvance(text));
        QCOMPARE(measures.advance(font, text), QFontMetrics(font).horizontalAdvance(text));
        QCOMPARE(measures.misses(), qint64(3));
        QCOMPARE(measures.hits(), qint64(3));
    }

    // Whatever the shaping reads, changed, is measured anew; the same question again is not.
    void aChangeIsMeasuredAnew_data()
    {
        QTest::addColumn<QString>("change");
        for (const char* change : {"text", "one letter", "font size", "font weight", "font family", "italic",
                                   "letter spacing", "hinting", "kerning", "width", "flags", "lines"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void aChangeIsMeasuredAnew()
    {
        QFETCH(QString, change);
        TextMeasures measures(100, 1 << 20);
        QString text = sentence;
        QFont font = AppFonts::inter(12);
        int width = 200;
        int flags = Qt::TextWordWrap | Qt::TextExpandTabs;
        int lines = 2;
        const auto ask = [&] {
            measures.boundingRect(font, width, 2000, flags, text);
            measures.lines(text, font, width, lines);
        };
        ask();
        QCOMPARE(measures.misses(), qint64(2));
        QFont same = AppFonts::inter(12); // another font of the same kind
        font = same;
        ask();
        QCOMPARE(measures.misses(), qint64(2));

        if (change == "text")
            text = QStringLiteral("Hand-thrown stoneware");
        else if (change == "one letter")
            text[text.size() - 1] = u'R';
        else if (change == "font size")
            font.setPointSizeF(12.5);
        else if (change == "font weight")
            font.setWeight(QFont::Bold);
        else if (change == "font family")
            font = AppFonts::mono(12);
        else if (change == "italic")
            font.setItalic(true);
        else if (change == "letter spacing")
            font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
        else if (change == "hinting")
            font.setHintingPreference(QFont::PreferNoHinting);
        else if (change == "kerning")
            font.setKerning(false);
        else if (change == "width")
            width = 201;
        else if (change == "flags")
            flags = Qt::TextExpandTabs;
        else
            lines = 3;
        ask();
        // The bounds ignore how many lines; the lines ignore the flags.
        const qint64 changed = change == "lines" || change == "flags" ? 1 : 2;
        QCOMPARE(measures.misses(), 2 + changed);
        QCOMPARE(measures.count(), 2 + changed);
        ask();
        QCOMPARE(measures.misses(), 2 + changed);
    }

    // Past its count the least recently used answer goes: one asked again stays.
    void keepsTheRecentlyUsedWithinItsCount()
    {
        TextMeasures measures(3, 1 << 20);
        const QFont font = AppFonts::inter(12);
        const auto ask = [&](const QString& text) { return measures.advance(font, text); };
        for (const char* text : {"a", "b", "c"})
            ask(QString::fromLatin1(text));
        ask(QStringLiteral("a")); // used again: "b" is now the least recently used
        ask(QStringLiteral("d"));
        QCOMPARE(measures.count(), 3);
        const qint64 misses = measures.misses();
        ask(QStringLiteral("a"));
        ask(QStringLiteral("c"));
        ask(QStringLiteral("d"));
        QCOMPARE(measures.misses(), misses);
        ask(QStringLiteral("b"));
        QCOMPARE(measures.misses(), misses + 1);
        QCOMPARE(measures.count(), 3);
    }

    // What is kept never holds more than its bytes, however many long texts are measured; a
    // text dearer than the whole budget is answered and not kept.
    void keepsWithinItsBytes()
    {
        const qint64 budget = 64 * 1024;
        TextMeasures measures(10000, budget);
        const QFont font = AppFonts::inter(12);
        for (int i = 0; i < 200; ++i) {
            const QString text = QStringLiteral("%1 ").arg(i) + sentence.repeated(8);
            measures.lines(text, font, 240, 4);
            QVERIFY2(measures.bytes() <= budget, qPrintable(QString::number(measures.bytes())));
        }
        QVERIFY(measures.count() > 1);
        QVERIFY(measures.count() < 200);
        const QString huge = sentence.repeated(600);
        const qsizetype kept = measures.count();
        QCOMPARE(measures.advance(font, huge), QFontMetrics(font).horizontalAdvance(huge));
        QCOMPARE(measures.count(), kept);
        QVERIFY(measures.bytes() <= budget);
    }
};

QTEST_MAIN(TestTextMeasures)
#include "tst_TextMeasures.moc"
