#include "MarkdownDescribe.h"
#include "MarkdownPatterns.h"
#include "Models/Markdown/MarkdownNormalizers.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// A sentence of exactly `length` characters: a capital, lower-case letters, a full stop.
QString sentence(int length, QChar first = u'A')
{
    return first + QString(length - 2, u'b') + u'.';
}

// Sentences joined by single spaces.
QString prose(const QList<int>& lengths)
{
    QStringList parts;
    for (int length : lengths)
        parts.append(sentence(length));
    return parts.join(u' ');
}

QList<MDBlock> paragraph(const QString& text)
{
    return {MDBlock::paragraph(text)};
}

} // namespace

class TestMarkdownNormalizers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stripGoalMarkers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no marker: unchanged, blank lines included") << "\n\nHello\n\n\n\n" << "\n\nHello\n\n\n\n";
        QTest::newRow("count line becomes empty") << "Intro\nGOAL_OUTPUT_COUNT: 3\nMore" << "Intro\n\nMore";
        QTest::newRow("count line after a quote mark") << "A\n> GOAL_OUTPUT_COUNT:7  \nB" << "A\n\nB";
        QTest::newRow("count inside a line") << "Done GOAL_OUTPUT_COUNT: 2 for today" << "Done  for today";
        QTest::newRow("item marker in lower case") << "goal_item 2: Call Dana" << "2. Call Dana";
        QTest::newRow("item marker after blanks") << "Plan\n  GOAL_ITEM 1 : Call" << "Plan\n1. Call";
        QTest::newRow("item marker inside a line") << "See GOAL_ITEM 3: now" << "See 3. now";
        QTest::newRow("four digits are no item number") << "GOAL_ITEM 1234: x" << "GOAL_ITEM 1234: x";
        QTest::newRow("blank runs shrink, ends trimmed")
            << "\n\nA\n\n\n\nGOAL_ITEM 1: x\n\n\n" << "A\n\n1. x";
        QTest::newRow("only a count") << "GOAL_OUTPUT_COUNT: 4" << "";
        // ICU's "^" and "$" take every line terminator, not just the line feed.
        QTest::newRow("count line between line separators")
            << "A\u2028GOAL_OUTPUT_COUNT: 2\u2028B" << "A\u2028\u2028B";
        QTest::newRow("count line between CR LF") << "A\r\nGOAL_OUTPUT_COUNT: 2\r\nB" << "A\r\n\r\nB";
        QTest::newRow("an item taken out leaves a count before its number")
            << "x GOAL_OUTPUT_COUNT:GOAL_ITEM 2: no" << "x . no";
        QTest::newRow("unpaired surrogate") << QStringLiteral("GOAL_ITEM 1: x") + QChar(0xDC00) << "1. x\ufffd";
    }
    void stripGoalMarkers()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(MarkdownNormalizers::stripGoalMarkers(text), expected);
        // What was taken out needs no second pass.
        QCOMPARE(MarkdownNormalizers::stripGoalMarkers(expected), expected);
    }

    void normalizeListMarkers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bold number") << "**1.** Revenue" << "1. Revenue";
        QTest::newRow("underscore bold number, indented") << "  __2)__ Costs" << "  2) Costs";
        QTest::newRow("emoji moves behind the number") << "🔥 1. Hot lead" << "1. 🔥 Hot lead";
        QTest::newRow("emoji with variation selector") << "✔️2) Done" << "2) ✔️Done";
        QTest::newRow("joined emoji") << "👨‍👩‍👧 3. Family" << "3. 👨‍👩‍👧 Family";
        QTest::newRow("several symbols and blanks") << "⭐ ⭐\t4. Top" << "4. ⭐ ⭐\tTop";
        QTest::newRow("blanks after a number") << "1.   Three spaces" << "1. Three spaces";
        QTest::newRow("tab and spaces after a number") << "1.\t  x" << "1. x";
        QTest::newRow("inside a fence") << "```\n**1.** x\n🔥 1. y\n1.   z\n```\n**1.** w" << "```\n**1.** x\n🔥 1. y\n1.   z\n```\n1. w";
        QTest::newRow("CR LF unified") << "a\r\n**1.** b" << "a\n1. b";
        QTest::newRow("CR CR LF unified") << "a\r\r\n**1.** b" << "a\n1. b";
        QTest::newRow("CR CR CR LF unified") << "a\r\r\r\n**1.** b\r\r\n" << "a\n1. b\n";
        QTest::newRow("nine blanks before") << "         **1.** x" << "         **1.** x";
        QTest::newRow("letter is no symbol") << "A 1. x" << "A 1. x";
        QTest::newRow("emoji without a number") << "🔥🔥🔥 hot" << "🔥🔥🔥 hot";
    }
    void normalizeListMarkers()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(MarkdownNormalizers::normalizeListMarkers(text), expected);
    }

    void normalizeEmphasisPadding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("padded span") << "This is ** bold ** text" << "This is **bold** text";
        QTest::newRow("two spans") << "**a ** and ** b**" << "**a** and **b**";
        QTest::newRow("no-break space inside") << "**\u00a0bold\u00a0**" << "**bold**";
        QTest::newRow("odd number of marks") << "odd ** marks ** here **" << "odd ** marks ** here **";
        QTest::newRow("span of spaces") << "empty **   ** span ** x **" << "empty **   ** span ** x **";
        QTest::newRow("star at the end of a span") << "a ** b * ** c **d**" << "a ** b * ** c **d**";
        QTest::newRow("star at the start of a span") << "** *b ** and ** c **" << "** *b ** and ** c **";
        QTest::newRow("inside a fence") << "```\n** a **\n```" << "```\n** a **\n```";
        QTest::newRow("no marks") << "plain\r\ntext" << "plain\r\ntext";
    }
    void normalizeEmphasisPadding()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(MarkdownNormalizers::normalizeEmphasisPadding(text), expected);
    }

    void normalizeGluedLists_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("three glued items") << "Plan: 1. Call 2) Write 3. Send"
                                           << "Plan:\n\n1. Call\n\n2. Write\n\n3. Send";
        QTest::newRow("number at the line start stays") << "1. a 2. b" << "1. a\n\n2. b";
        QTest::newRow("one number") << "Only 1. item here" << "Only 1. item here";
        QTest::newRow("table row") << "| 1. a | 2. b |" << "| 1. a | 2. b |";
        QTest::newRow("inside a fence") << "```\nx 1. a 2. b\n```" << "```\nx 1. a 2. b\n```";
        QTest::newRow("carriage returns become line breaks") << "a\rb\r\nc" << "a\nb\nc";
        QTest::newRow("CR CR LF is one line break") << "a\r\r\nb 1. c 2. d" << "a\nb\n\n1. c\n\n2. d";
        QTest::newRow("version numbers are no items") << "Use 1.2 or 2.0 now" << "Use 1.2 or 2.0 now";
        // ICU's "\s" takes no vertical tab: "1." followed by one is no marker.
        QTest::newRow("vertical tab after a number") << "Plan 1.\x0B" "a 2. b" << "Plan 1.\x0B" "a 2. b";
    }
    void normalizeGluedLists()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(MarkdownNormalizers::normalizeGluedLists(text), expected);
    }

    void splitReadableProse_data()
    {
        QTest::addColumn<QList<MDBlock>>("blocks");
        QTest::addColumn<QString>("expected");
        const QString four320 = prose({80, 80, 80, 77}); // 317 + 3 spaces
        QCOMPARE(four320.size(), 320);
        QTest::newRow("four sentences, 320 characters")
            << paragraph(four320)
            << describeBlocks(QList<MDBlock>{MDBlock::paragraph(prose({80, 80})), MDBlock::paragraph(prose({80, 77}))});
        QTest::newRow("one character shorter") << paragraph(prose({80, 80, 80, 76}))
                                               << describeBlocks(paragraph(prose({80, 80, 80, 76})));
        QTest::newRow("five sentences")
            << paragraph(prose({70, 70, 70, 70, 70}))
            << describeBlocks(QList<MDBlock>{MDBlock::paragraph(prose({70, 70})), MDBlock::paragraph(prose({70, 70})),
                                             MDBlock::paragraph(sentence(70))});
        QTest::newRow("surrounding white space is trimmed")
            << paragraph(QStringLiteral("  \n") + prose({80, 80, 80, 80}) + QStringLiteral("\n "))
            << describeBlocks(QList<MDBlock>{MDBlock::paragraph(prose({80, 80})), MDBlock::paragraph(prose({80, 80}))});
        QTest::newRow("two sentences") << paragraph(prose({200, 200})) << describeBlocks(paragraph(prose({200, 200})));
        const QString withBreak = prose({80, 80}) + u'\n' + prose({80, 80});
        QTest::newRow("line break inside") << paragraph(withBreak) << describeBlocks(paragraph(withBreak));
        const QList<MDBlock> headed{MDBlock::heading(1, QStringLiteral("T")), MDBlock::paragraph(prose({80, 80, 80, 80}))};
        QTest::newRow("heading before the paragraph") << headed << describeBlocks(headed);
        // 320 user-perceived characters, not UTF-16 units: each flag is four units.
        const QString flags = prose({80, 80, 80}) + QStringLiteral(" Flags") + QStringLiteral("🇫🇷").repeated(60) + u'.';
        QTest::newRow("flags count once each") << paragraph(flags) << describeBlocks(paragraph(flags));

        // Sentence ends.
        const QString pad = QString(320, u'x');
        const auto split3 = [&](const QString& a, const QString& b, const QString& c) {
            QTest::addRow("ends: %s", qPrintable(b.left(20)))
                << paragraph(a + u' ' + b + u' ' + c)
                << describeBlocks(QList<MDBlock>{MDBlock::paragraph(a + u' ' + b), MDBlock::paragraph(c)});
        };
        const auto one = [&](const char* name, const QString& text) {
            QTest::newRow(name) << paragraph(text) << describeBlocks(paragraph(text));
        };
        split3(QStringLiteral("First!"), QStringLiteral("Second") + pad + u'…', QStringLiteral("Third"));
        split3(QStringLiteral("Why?"), QStringLiteral("Because") + pad + QStringLiteral("?!"), QStringLiteral("Ok"));
        split3(QStringLiteral("He said «go.»"), QStringLiteral("Then") + pad + u'.', QStringLiteral("End"));
        split3(QStringLiteral("Done (see above.)"), QStringLiteral("Next") + pad + u'.', QStringLiteral("4 more"));
        split3(QStringLiteral("Один."), QStringLiteral("Два") + pad + u'.', QStringLiteral("Ёж"));
        one("lower-case word after a full stop", QStringLiteral("First. second") + pad + QStringLiteral(". third. fourth"));
        one("full stop in a code span", QStringLiteral("Run `a. B. C. D` now") + pad + QStringLiteral(". Ok"));
        one("full stop in link text", QStringLiteral("See [a. B. C](https://x.example) now") + pad + QStringLiteral(". Ok"));
        one("full stop in an address", QStringLiteral("See https://x.example/a.B.C.D now") + pad + QStringLiteral(". Ok"));
        one("full stop in bold", QStringLiteral("So **a. B. C** yes") + pad + QStringLiteral(". Ok"));
        one("abbreviation e.g.", QStringLiteral("Fruit, e.g. Apple") + pad + QStringLiteral(", i.e. Pear. Ok"));
        one("Russian abbreviations", QStringLiteral("Итоги и т.д. Далее") + pad + QStringLiteral(", в 2020 г. Компания"));
        // ICU's "\b": a letter before "г." makes it a word end, not the abbreviation.
        split3(QStringLiteral("Инг."), QStringLiteral("Далее") + pad + u'.', QStringLiteral("Конец"));
        // ICU's "\s": a vertical tab is no white space between sentences.
        one("vertical tab after a full stop", QStringLiteral("One.\x0BTwo") + pad + QStringLiteral(". Three."));
    }
    void splitReadableProse()
    {
        QFETCH(QList<MDBlock>, blocks);
        QFETCH(QString, expected);
        QCOMPARE(describeBlocks(MarkdownNormalizers::splitReadableProse(blocks)), expected);
    }

    void splitReadableProseOnLongLines()
    {
        // Punctuation runs and blank runs that a backtracking search would cross again and
        // again; the result shows the whole text was read.
        const QString dots = QString(1 << 20, u'.');
        QCOMPARE(MarkdownNormalizers::splitReadableProse(paragraph(dots)).size(), 1);
        const QString sentences = QStringLiteral("Go?! ").repeated(200000) + QStringLiteral("Go");
        QCOMPARE(MarkdownNormalizers::splitReadableProse(paragraph(sentences)).size(), 100001);
        const QString unclosed = QStringLiteral("**a ***b `c [d _e ").repeated(50000) + QStringLiteral(". Z. Y.");
        QCOMPARE(MarkdownNormalizers::splitReadableProse(paragraph(unclosed)).size(), 2);
        const QString brackets = QString(1 << 19, u'[') + QStringLiteral("](") + QString(1 << 19, u'a') + u'.';
        QCOMPARE(MarkdownNormalizers::splitReadableProse(paragraph(brackets)).size(), 1);
    }

    void inlineTokensMatchThePattern_data()
    {
        addTextRows({"`code` and `more`", "``", "` `", "`a\nb`", "***x***", "****", "*****", "******", "*******",
                     "***a** b*", "**a*b**", "**\n**", "__a__ _b_ ___", "_\n_", "*a* *", "* a *", "a * b * c",
                     "[x](http://a)", "[](u)", "[x](a b)", "[x]()", "[[x](a)", "[x](a(b))", "[x\n](a)", "[a] (b)",
                     "http:// https://a.b/c?d=e' <https://x>", "httpx://y http://", "h http://a\"b",
                     "**a** `b` [c](d) *e* https://f __g__ _h_", "`*a*` **`b`** [`c`](d)", "*\u2028*", "[a](b\u00a0c)",
                     "*x*y*z*", "**a**b**c**", "`a`b`c`", "_*_*_*", "***\n***a***"});
    }
    void inlineTokensMatchThePattern()
    {
        QFETCH(QString, text);
        const QRegularExpression re = icuReading(MarkdownNormalizers::inlineTokenPattern(), false);
        QVERIFY(re.isValid());
        QCOMPARE(MarkdownNormalizers::inlineTokenRanges(text), matchSpans(re, text));
    }

    void cleanOrphanEmphasis_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unclosed bold") << "**Bold without end" << "Bold without end";
        QTest::newRow("unopened bold") << "Bold end** here" << "Bold end here";
        QTest::newRow("italics go too") << "*one* and **two" << "one and two";
        QTest::newRow("multiplication sign stays") << "2 * 3 = 6 **note" << "2 * 3 = 6 note";
        QTest::newRow("after a bracket and a quotation mark") << "(**a), «**b», **c" << "(a), «b», c";
        QTest::newRow("after a dash") << "x —**y**, z**" << "x —y, z";
        QTest::newRow("paired marks untouched") << "**a** and *b* plus **c**" << "**a** and *b* plus **c**";
        QTest::newRow("only the unpaired line") << "**a**\n**b\n*c*" << "**a**\nb\n*c*";
        QTest::newRow("underscores untouched") << "__a **b" << "__a b";
        QTest::newRow("no bold marks") << "*a" << "*a";
        // ICU's "\s" takes no vertical tab: stars before one close no word.
        QTest::newRow("stars before a vertical tab") << "word**\x0Bmore" << "word**\x0Bmore";
        QTest::newRow("stars before a final vertical tab") << "word**\x0B" << "word\x0B";
        // A whole run of stars at a word's edge goes, so a second pass has nothing left to take.
        QTest::newRow("run of stars after a word") << "x****. **y" << "x. y";
        QTest::newRow("run of stars before a word") << "*****x **y" << "x y";
    }
    void cleanOrphanEmphasis()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(MarkdownNormalizers::cleanOrphanEmphasis(text), expected);
    }

    void boldLeadingLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("label") << "Price: 5 USD" << "**Price:** 5 USD";
        QTest::newRow("Cyrillic label") << "Цена: 5 ₽" << "**Цена:** 5 ₽";
        QTest::newRow("label with signs") << "R&D / Q3-plan: done" << "**R&D / Q3-plan:** done";
        QTest::newRow("two characters") << "Ab: x" << "**Ab:** x";
        QTest::newRow("one letter") << "P: x" << "P: x";
        QTest::newRow("48 characters") << "A" + QString(47, u'b') + ": x" << "**A" + QString(47, u'b') + ":** x";
        QTest::newRow("49 characters") << "A" + QString(48, u'b') + ": x" << "A" + QString(48, u'b') + ": x";
        QTest::newRow("digit first") << "1st: x" << "1st: x";
        QTest::newRow("colon at the end") << "Label:" << "Label:";
        QTest::newRow("colon then blanks only") << "Label:   " << "Label:   ";
        QTest::newRow("web address") << "https://x.example" << "https://x.example";
        QTest::newRow("already bold") << "**Price**: 5" << "**Price**: 5";
        QTest::newRow("underscore bold") << "__Price__: 5" << "__Price__: 5";
        QTest::newRow("vertical tab after the colon") << "Price:\x0B" "5" << "Price:\x0B" "5";
    }
    void boldLeadingLabel()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(MarkdownNormalizers::boldLeadingLabel(text), expected);
    }
};

QTEST_APPLESS_MAIN(TestMarkdownNormalizers)
#include "tst_MarkdownNormalizers.moc"
