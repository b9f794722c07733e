/*
 * Feeds Markdown texts to the block parser and compares what comes back with expected results kept
 * in data tables. Qt Test runs a slot whose name ends in _data first, then the slot of the same
 * name once per row, so the column names and types have to agree between the two. Small inputs
 * have their blocks written out in a compact notation and compared whole, which pins text, indent
 * and start number together. Very large inputs are reduced to the sequence of block kinds, since
 * their full text would be unreadable in a failure message.
 */
#include "MarkdownDescribe.h"
#include "Models/Markdown/MarkdownBlockParser.h"

#include <QRegularExpression>
#include <QTest>

class TestMarkdownBlockParser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // In the expected strings " / " separates blocks, " | " separates items or cells, and ⏎ is a
    // line break kept inside a text. After a list's kind come its indent and, for an ordered list,
    // its start: "ordered@0#3[a | b]" is indent 0, first number 3, two items.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The expected text goes through fromUtf8 because it holds characters outside ASCII, such
        // as ⏎.
        auto row = [](const char* name, const QString& text, const char* expected) {
            QTest::newRow(name) << text << QString::fromUtf8(expected);
        };
        // No text gives no blocks, so the description is an empty string, not an empty paragraph.
        row("empty", "", "");
        row("blank lines only", " \n\t\n   \r\n", "");

        // Lists.
        row("list right after a paragraph", "Intro\n- a\n- b", "para(Intro) / bullet@0[a | b]");
        // Without a blank line between, an unmarked line joins the open item. The blank line two
        // rows further down is what makes such a line a paragraph of its own.
        row("plain line continues an item", "- a\nplain\n- b", "bullet@0[a⏎plain | b]");
        row("blank line inside a list", "- a\n\n- b", "bullet@0[a | b]");
        row("several blank lines inside a list", "- a\n\n \n\t\n- b", "bullet@0[a | b]");
        row("blank line then prose ends the list", "- a\n\nplain", "bullet@0[a] / para(plain)");
        row("blank lines at the end", "- a\n\n\n", "bullet@0[a]");
        // A list block has a single indent, so nesting comes out as consecutive flat blocks:
        // indent 0, then 2, then 0 again. The item c does not rejoin the first block.
        row("deeper item starts its own list", "- a\n  - b\n- c", "bullet@0[a] / bullet@2[b] / bullet@0[c]");
        row("deeper item after a blank line", "- a\n\n  - b", "bullet@0[a] / bullet@2[b]");
        row("tab counts four", "\t- a", "bullet@4[a]");
        row("markers - * + and bullet", "- a\n* b\n+ c\n• d", "bullet@0[a | b | c | d]");
        row("continuation is trimmed", "- a\n     more  ", "bullet@0[a⏎more]");
        // The list's start is taken from its first marker and the 7 is dropped, so a display that
        // counts up from the start shows 1 and 2.
        row("ordered numbers after the first are ignored", "1. a\n7. b", "ordered@0#1[a | b]");
        row("ordered start", "3) a\n4) b", "ordered@0#3[a | b]");
        row("bullet then ordered", "- a\n1. b", "bullet@0[a] / ordered@0#1[b]");
        row("four digits are no list number", "1234. text", "para(1234. text)");
        row("three digits are", "999. text", "ordered@0#999[text]");
        // Eight blanks is the widest indent at which a marker still counts; the next two rows show
        // that nine make the line plain text, or a continuation when a list is open.
        row("eight blanks before a marker", "        - x", "bullet@8[x]");
        row("nine blanks before a marker", "         - x", "para(         - x)");
        row("nine blanks inside a list continue the item", "- a\n         - x", "bullet@0[a⏎- x]");
        // A number with nothing after it becomes a block of its own kind, not an ordered list with
        // an empty item.
        row("bare number", "3.", "olnum(3)");
        row("bare number with parenthesis", "3)", "olnum(3)");
        row("number with text", "3. text", "ordered@0#3[text]");
        row("bare number inside a list ends it", "- a\n2.", "bullet@0[a] / olnum(2)");
        row("marker without text", "-", "para(-)");

        // Rules, headings, emphasis lines.
        row("spaced hyphens are a bullet", "- - -", "bullet@0[- -]");
        row("rules", "---\n***\n___", "rule / rule / rule");
        row("bold start is prose", "**Bold** start", "para(**Bold** start)");
        row("heading", "## Plan", "h2(Plan)");
        row("heading keeps closing signs", "## Title ##", "h2(Title ##)");
        row("sign glued to a word", "#Word", "para(#Word)");
        // The heading signs need an ordinary space after them: a tab here, and a no-break space
        // further down, both leave the line as prose.
        row("sign then tab", "#\tWord", "para(#\tWord)");
        row("seven signs", "####### x", "para(####### x)");
        row("heading ends a paragraph", "a\n# T\nb", "para(a) / h1(T) / para(b)");

        // Fences.
        row("fence drops the language word", "```swift\nlet a = 1\n  indented\n```\nafter",
            "code(let a = 1⏎  indented) / para(after)");
        // Blank lines and list markers inside a fence are code, so a missing closing fence turns
        // the remaining text into one code block.
        row("unclosed fence takes the rest", "```\nopen\n\n- still code", "code(open⏎⏎- still code)");
        row("opening fence on the last line", "text\n```", "para(text) / code()");
        row("empty fence", "```\n```", "code()");
        row("indented fence", "  ```\nx\n   ```", "code(x)");

        // Tables.
        row("table", "| A | B |\n|---|:-:|\n| 1 | 2 |\n| 3 | 4 |", "table[A | B][1 | 2][3 | 4]");
        row("table without rows", "A | B\n--|--", "table[A | B]");
        row("table then prose", "A | B\n--|--\n1 | 2\nafter", "table[A | B][1 | 2] / para(after)");
        // The header is recognised by the separator on the very next line. With a blank line
        // between them, neither line means anything special and both stay paragraphs.
        row("blank line before the separator", "| A | B |\n\n|---|---|", "para(| A | B |) / para(|---|---|)");
        row("separator with a tab", "| A |\n|---|\t---|", "para(| A |⏎|---|\t---|)");
        // Rows are neither padded nor cut to the header's width, so code that reads a table must
        // cope with three cells, or one, under two columns.
        row("rows keep their cell count", "A | B\n---|---\n1 | 2 | 3\n| 4 |", "table[A | B][1 | 2 | 3][4]");
        row("backslash does not protect a pipe", "A | B\n---|---\na \\| b | c", "table[A | B][a \\ | b | c]");
        row("heading with a pipe", "# A | B\n---|---", "h1(A | B) / para(---|---)");
        // The header line is split off from the prose above it, although up to the separator it
        // looks like one more line of that paragraph.
        row("table right after prose", "Totals:\n| A |\n|---|\n| 1 |", "para(Totals:) / table[A][1]");

        // Quotes.
        row("nested quote mark stays", "> one\n>> two\nthree", "quote(one⏎> two) / para(three)");
        row("quote lines are trimmed", ">   a  \n  > b", "quote(a⏎b)");

        // Paragraph lines keep their leading white space.
        row("paragraph lines as written", "  first\n\tsecond", "para(  first⏎\tsecond)");
        // Both \r\n and a lone \r end a line: the \r between c and d makes d a continuation of the
        // item.
        row("carriage returns", "a\r\nb\r\n\r\n- c\rd", "para(a⏎b) / bullet@0[c⏎d]");

        // Normalisers run first.
        row("bold list number", "**1.** Revenue", "ordered@0#1[Revenue]");
        // The emoji moves behind the number, which lets the line match as a list item while the
        // emoji stays in the item's text.
        row("emoji before a number", "🔥 1. Hot lead", "ordered@0#1[🔥 Hot lead]");
        row("glued list", "Plan: 1. Call 2) Write", "para(Plan:) / ordered@0#1[Call | Write]");
        // The count line leaves no block behind, and the number in each item line becomes the list
        // number.
        row("goal markers", "GOAL_OUTPUT_COUNT: 2\nGOAL_ITEM 1: First\nGOAL_ITEM 2: Second",
            "ordered@0#1[First | Second]");

        // ICU's reading of "\s" and "\d".
        row("vertical tab is no white space after a marker", "-\x0Bitem", "para(-\x0Bitem)");
        row("vertical tab after a number", "3.\x0Bx", "para(3.\x0Bx)");
        row("bare number before a final vertical tab", "3.\x0B", "olnum(3)");
        row("no-break space after a marker", "1.\u00a0Item", "ordered@0#1[Item]");
        row("Arabic-Indic digits make no list number", "١. بند", "para(١. بند)");
        row("no-break space after heading signs", "#\u00a0Title", "para(#\u00a0Title)");

        // An unpaired surrogate reads as U+FFFD; the rest of the text is read as usual.
        row("unpaired surrogate", QStringLiteral("Plan: 1. Call 2) Write") + QChar(0xD800),
            "para(Plan:) / ordered@0#1[Call | Write\ufffd]");
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(describeBlocks(MarkdownBlockParser::parse(text)), expected);
    }

    void isPictograph_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<bool>("expected");
        QTest::newRow("fire") << QStringLiteral("🔥") << true;
        QTest::newRow("check mark (emoji presentation)") << QStringLiteral("✅") << true;
        // This row and the next differ by the variation selector U+FE0F alone, which asks for
        // emoji presentation; the bare heart counts as text.
        QTest::newRow("heart with variation selector") << QStringLiteral("❤️") << true;
        QTest::newRow("heart without selector") << QStringLiteral("❤") << false;
        QTest::newRow("family (joined)") << QStringLiteral("👨‍👩‍👧") << true;
        QTest::newRow("flag") << QStringLiteral("🇫🇷") << true;
        QTest::newRow("digit") << QStringLiteral("1") << false;
        QTest::newRow("number sign") << QStringLiteral("#") << false;
        QTest::newRow("asterisk") << QStringLiteral("*") << false;
        // The digit 1 on its own is no pictograph, as an earlier row shows, but with the selector
        // and the enclosing keycap after it the whole sequence is.
        QTest::newRow("keycap one") << QStringLiteral("1️⃣") << true;
        QTest::newRow("letter") << QStringLiteral("A") << false;
        QTest::newRow("copyright sign") << QStringLiteral("©") << false;
        QTest::newRow("mahjong tile (emoji, above U+1F000)") << QStringLiteral("\U0001F004") << true;
    }
    void isPictograph()
    {
        QFETCH(QString, character);
        QFETCH(bool, expected);
        QCOMPARE(MarkdownBlockParser::isPictograph(character), expected);
    }

    // Inputs built to make a careless pattern or loop take quadratic or exponential time.
    // They all finish at once; the shape of the result shows they were read fully.
    void adversarialInput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // This is 1,048,576 UTF-16 units, so a QString of this length takes about 2 MB.
        const int mb = 1 << 20;
        QTest::newRow("1 MB of one letter") << QString(mb, u'a') << QStringLiteral("para");
        QTest::newRow("1 MB of stars") << QString(mb, u'*') << QStringLiteral("para");
        QTest::newRow("1 MB of spaces") << QString(mb, u' ') << QString();
        QTest::newRow("1 MB of line breaks") << QString(mb, u'\n') << QString();
        // Three hyphens make a rule, but a run this long does not and stays a paragraph, as the
        // stars do.
        QTest::newRow("1 MB of hyphens") << QString(mb, u'-') << QStringLiteral("para");
        QTest::newRow("1 MB of backticks") << QString(mb, u'`') << QStringLiteral("code");
        QTest::newRow("1 MB of pipes") << QString(mb, u'|') << QStringLiteral("para");
        QTest::newRow("1 MB of quote marks") << QString(mb, u'>') << QStringLiteral("quote");
        QTest::newRow("1 MB of full stops") << QString(mb, u'.') << QStringLiteral("para");
        QTest::newRow("10,000 markers on one line") << QStringLiteral("- ").repeated(10000) + u'x'
                                                    << QStringLiteral("bullet");
        QString nested;
        // The indent cycles through 0 to 8, the widest a marker may have, so no line falls back to
        // a continuation. Neighbouring lines differ in indent, which forces a new list block again
        // and again.
        for (int i = 0; i < 10000; ++i)
            nested += QString(i % 9, u' ') + QStringLiteral("- item\n");
        QTest::newRow("10,000 nested list lines") << nested << QStringLiteral("bullet");
        QTest::newRow("10,000 quote levels") << QString(10000, u'>') + QStringLiteral(" deep")
                                             << QStringLiteral("quote");
        QTest::newRow("unterminated fence") << QStringLiteral("```\n") + QStringLiteral("code line\n").repeated(100000)
                                            << QStringLiteral("code");
        QTest::newRow("unterminated table")
            << QStringLiteral("| a | b |\n|---|---|\n") + QStringLiteral("| 1 | 2\n").repeated(100000)
            << QStringLiteral("table");
        QString glued;
        // The numbers run from 1 to 999 and start over, because a four-digit number would not
        // count as a list number.
        for (int i = 0; i < 60000; ++i)
            glued += QString::number(i % 999 + 1) + QStringLiteral(". item ");
        QTest::newRow("one line of glued items") << glued << QStringLiteral("ordered");
        QTest::newRow("glued items around a long blank run")
            << QStringLiteral("1. a") + QString(mb, u' ') + QStringLiteral("2. b") << QStringLiteral("ordered");
        QTest::newRow("1 MB of item markers") << QStringLiteral("1. ").repeated(mb / 3) << QStringLiteral("olnum ordered");
        QTest::newRow("emoji before no number") << QStringLiteral("🔥").repeated(100000) + QStringLiteral(" x")
                                                << QStringLiteral("para");
        // The final "1.x" has no white space after the full stop, so the long run of emoji and
        // blanks has to be given up as a list prefix and kept as prose.
        QTest::newRow("emoji and blanks before no number")
            << QStringLiteral("🔥 \t").repeated(100000) + QStringLiteral("1.x") << QStringLiteral("para");
        QTest::newRow("goal markers") << QStringLiteral("GOAL_ITEM 1: x ").repeated(60000) << QStringLiteral("ordered");
        QTest::newRow("unpaired bold marks") << QStringLiteral("** a ").repeated(200000) + QStringLiteral("**")
                                             << QStringLiteral("para");
        QTest::newRow("many short lines") << QStringLiteral("a\n").repeated(mb / 2) << QStringLiteral("para");
    }
    void adversarialInput()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QList<MDBlock> blocks = MarkdownBlockParser::parse(text);
        QStringList kinds;
        for (const MDBlock& block : blocks) {
            QString d;
            // The temporary QDebug ends with this statement, so d holds the complete description
            // when the next line reads it.
            QDebug(&d).noquote().nospace() << block;
            // Keeps what stands before the first @, (, # or [, so "ordered@0#1[a]" gives
            // "ordered".
            const QString kind = d.section(QRegularExpression(QStringLiteral("[@(#\\[]")), 0, 0);
            // Equal neighbours collapse into one entry, so thousands of bullet blocks read
            // "bullet", while a change of kind still shows, as in "olnum ordered".
            if (kinds.isEmpty() || kinds.last() != kind)
                kinds.append(kind);
        }
        // With no blocks the joined string is empty, which compares equal to the null QString in
        // the rows of spaces and line breaks.
        QCOMPARE(kinds.join(u' '), expected);
    }
};

// No application object is created, so what these tests call has to work without one.
QTEST_APPLESS_MAIN(TestMarkdownBlockParser)
#include "tst_MarkdownBlockParser.moc"
