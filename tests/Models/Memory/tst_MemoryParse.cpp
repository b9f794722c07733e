// Memory text: facts of a blob, categories, bodies, emoji, plain text, result titles, file
// names and short dates. Each pattern whose reading differs between regular-expression
// engines has a row that tells them apart (white space, ".", "$", "\b", "(?m)^").

#include "Models/Memory/MemoryParse.h"

#include <QTest>

#include <ctime>
#include <optional>

using namespace MemoryParse;

namespace {
// The empty line before the rule belongs to the separator, which lets a fact contain a line of
// three hyphens.
const QString separator = QStringLiteral("\n\n---\n");
}

class tst_MemoryParse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first test function, so the zone is set before a date is
    // read.
    void initTestCase()
    {
        // Dates are shown in the local time zone.
        qputenv("TZ", "UTC");
        // Makes the C library read TZ again. Without it a zone taken up earlier could stay in use,
        // and the dates expected in shortDate would depend on the machine.
        tzset();
    }

    void parseBlob_data()
    {
        QTest::addColumn<QString>("blob"); // null: absent
        QTest::addColumn<QStringList>("facts");
        QTest::newRow("absent") << QString() << QStringList();
        QTest::newRow("blank") << QStringLiteral(" \n\t ") << QStringList();
        // The closing separator leaves an empty piece behind it, which must not become a third
        // fact.
        QTest::newRow("separator after the last fact")
            << QStringLiteral("fact one") + separator + QStringLiteral("fact two") + separator
            << QStringList{QStringLiteral("fact one"), QStringLiteral("fact two")};
        QTest::newRow("a rule without an empty line before it does not split")
            << QStringLiteral("one\n---\ntwo") << QStringList{QStringLiteral("one\n---\ntwo")};
        // The text splits into "  a \\n", two blanks and "\\nb". Trimming comes before the check
        // for emptiness, so the middle piece is dropped and two facts remain.
        QTest::newRow("facts trimmed, empty ones dropped")
            << QStringLiteral("  a \n") + separator + QStringLiteral("  ") + separator + QStringLiteral("\nb")
            << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    }
    void parseBlob()
    {
        QFETCH(QString, blob);
        QFETCH(QStringList, facts);
        // A null string in the table stands for no blob at all, so that the blank row still
        // reaches the parser as a real value.
        QCOMPARE(MemoryParse::parseBlob(blob.isNull() ? std::nullopt : std::optional(blob)), facts);
    }

    void titleCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("underscores") << "target_customers" << "Target Customers";
        // Only the first character of a word is changed. Lower-casing the rest would turn "ICP"
        // into "Icp".
        QTest::newRow("hyphen, nothing lower-cased") << "ICP-notes" << "ICP Notes";
        QTest::newRow("white space run") << "eBay  seller" << "EBay Seller";
        // Underscores, hyphens and white space count together as one break however they are mixed,
        // and those at either end vanish.
        QTest::newRow("mixed run, trimmed") << " _-a__b\t\nc- " << "A B C";
        // ICU's white space leaves out VT and NEL: they are neither joined nor word breaks.
        QTest::newRow("VT is no white space") << "a\u000Bb" << "A\u000Bb";
        // QChar::isSpace() counts both VT and NEL as white space, so QString::simplified() or
        // trimmed() cannot stand in for the rule used here.
        QTest::newRow("NEL is no white space") << "a\u0085b" << "A\u0085b";
        QTest::newRow("no-break space is") << "a\u00A0b" << "A B";
        // Upper-casing can lengthen a word: the sharp s at the start becomes "SS", while the one
        // inside stays. In the second word the letter and its combining accent are one character,
        // and the accent is kept.
        QTest::newRow("whole characters upper-cased") << "\u00DFtra\u00DFe e\u0301cole" << "SStra\u00DFe E\u0301cole";
    }
    void titleCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QCOMPARE(MemoryParse::titleCase(text), title);
    }

    void categoryOf_data()
    {
        QTest::addColumn<QString>("fact");
        QTest::addColumn<QString>("category");
        QTest::newRow("key line") << "budget: 5000 USD" << "Budget";
        // The heading may stand on a later line. Its final colon is dropped before the words are
        // put in title case.
        QTest::newRow("heading after a line, colon dropped") << "note\n## Pricing plans:\nBasic costs 10" << "Pricing Plans";
        // Headings are looked for in the whole fact before keys are, so "owner" loses although it
        // comes first.
        QTest::newRow("heading wins over an earlier key") << "owner: Ana\n### launch_plan" << "Launch Plan";
        // One character is too short for a heading, and without a colon the key pass finds nothing
        // either, which leaves the default.
        QTest::newRow("one-character heading") << "## A" << "Fact";
        // The scheme of an address looks just like a key with a value, so it is left out whatever
        // its case.
        QTest::newRow("address line skipped") << "HTTPS: always on" << "Fact";
        // Skipping an address does not end the search: the next line is tried.
        QTest::newRow("address skipped, next key taken") << "https://a.example\nTone: warm" << "Tone";
        QTest::newRow("empty") << "" << "Fact";
        // White space after the colon is no value.
        QTest::newRow("key needs a value") << "budget:   " << "Fact";
        // Two limits apply in turn: a heading may have up to 48 characters, and the category made
        // from it is then cut to 40, here one capital and 39 letters.
        QTest::newRow("heading of 48 characters") << "# " + QString(48, u'x') << "X" + QString(39, u'x');
        // One character more and the line is no heading. It has no colon, so the key pass moves on
        // to "plan".
        QTest::newRow("heading of 49 characters: key pass") << "# " + QString(49, u'x') + "\nplan: yes" << "Plan";
        QTest::newRow("five marks is no heading") << "##### Big\nrule: x" << "Rule";
        QTest::newRow("key cut to 40 characters") << QString(41, u'k') + ": v" << "K" + QString(39, u'k');
        // Lines end at "\n" only; a trailing CR is white space before the end.
        QTest::newRow("heading line ending in CR") << "## Pricing\r\nrest" << "Pricing";
        // "$" also matches before a final line terminator other than LF.
        QTest::newRow("heading line ending in NEL") << "## Pricing\u0085" << "Pricing";
        // "." does not cross a line separator, so this line is no heading.
        QTest::newRow("line separator inside a heading") << "## Pri\u2028cing" << "Fact";
        // With VT not counted as white space, nothing separates the marks from the text, and there
        // is no key to fall back on.
        QTest::newRow("heading after a VT is not white space") << "##\u000BPricing" << "Fact";
        QTest::newRow("no-break space after the marks") << "##\u00A0Pricing" << "Pricing";
        // The category is never empty: a heading of underscores or blanks names nothing.
        QTest::newRow("heading of underscores, later heading") << "## __\n## Plan" << "Plan";
        // The heading matches, but title case leaves nothing of "_ -", so the search goes on to
        // the key pass.
        QTest::newRow("heading of hyphens and blanks") << "## _ -\nrule: x" << "Rule";
    }
    void categoryOf()
    {
        QFETCH(QString, fact);
        QFETCH(QString, category);
        QCOMPARE(MemoryParse::categoryOf(fact), category);
    }

    void bodyOf_data()
    {
        QTest::addColumn<QString>("fact");
        QTest::addColumn<QString>("body");
        // Three removals meet here: the heading line, the line that starts with a date, and the
        // tag on it. The remaining sentence is the body.
        QTest::newRow("heading, date line and tag go") << "## Pricing\n2025-03-05T10:00:00Z (observed)\nBasic plan costs 10"
                                                       << "Basic plan costs 10";
        // Removing the date line would leave nothing, so the fact is returned whole rather than as
        // an empty body.
        QTest::newRow("only a date line: the whole fact") << "2025-03-05 note" << "2025-03-05 note";
        // A line that holds nothing but a date is content; the date line that goes has more text
        // behind the date.
        QTest::newRow("a date alone stays") << "2025-03-05\nkept" << "2025-03-05\nkept";
        QTest::newRow("indented date line goes") << "\t 2025-03-05 10:00 seen\nfact" << "fact";
        // Tags go whether or not a blank stands between them, and the blank left after "tea" is
        // trimmed.
        QTest::newRow("tags in any case") << "Likes tea (Fact) (INFERRED)(template)" << "Likes tea";
        QTest::newRow("other parentheses stay") << "Likes tea (mostly)" << "Likes tea (mostly)";
        // Five line breaks shrink to two, which keeps one empty line as a paragraph break.
        QTest::newRow("empty line runs shrink") << "a\n\n\n\n\nb" << "a\n\nb";
        // Trimming applies to the ends of the whole text. The blanks ending the first line and the
        // tab starting the second are inside it and stay.
        QTest::newRow("lines kept unchanged") << "  a  \n\tb" << "a  \n\tb";
        QTest::newRow("only a heading: the whole fact") << "## Pricing" << "## Pricing";
    }
    void bodyOf()
    {
        QFETCH(QString, fact);
        QFETCH(QString, body);
        QCOMPARE(MemoryParse::bodyOf(fact), body);
    }

    void iconFor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        const QString money = QStringLiteral("\U0001F4B6"), target = QStringLiteral("\U0001F3AF"),
                      voice = QStringLiteral("\U0001F5E3\uFE0F"), person = QStringLiteral("\U0001F464"),
                      chart = QStringLiteral("\U0001F4C8"), office = QStringLiteral("\U0001F3E2"),
                      clock = QStringLiteral("\U0001F552"), brain = QStringLiteral("\U0001F9E0");
        // The groups are tried in a fixed order and the first match wins. This text fits both
        // money and people, so moving the groups changes icons.
        QTest::newRow("money before people") << "Client budget" << money;
        // Money words are matched anywhere, even within "carry", in contrast to the quarters
        // below.
        QTest::newRow("inside a word") << "carry on" << money;
        QTest::newRow("quarter") << "Q3 plan" << target;
        QTest::newRow("quarter at the end") << "plan for q4" << target;
        // A quarter has to be a word of its own. Here a letter follows it, no other group matches,
        // and the default icon is left.
        QTest::newRow("quarter inside a word") << "q3x plan" << brain;
        // A combining mark is a word character: "q3" followed by one does not end a word.
        QTest::newRow("quarter followed by a mark") << "q3\u0301 plan" << brain;
        // A superscript is not a decimal digit and does not continue the word, so the quarter is
        // still found.
        QTest::newRow("quarter followed by a superscript") << "q3\u00B2 plan" << target;
        QTest::newRow("manners") << "Never call before 9" << voice;
        QTest::newRow("people") << "ask@example.com" << person;
        QTest::newRow("results") << "A/B test" << chart;
        QTest::newRow("business") << "ICP: dentists" << office;
        QTest::newRow("time") << "Mornings only" << clock;
        // An empty text matches no group and gets the default icon.
        QTest::newRow("nothing") << "" << brain;
    }
    void iconFor()
    {
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QCOMPARE(MemoryParse::iconFor(text), icon);
    }

    void plainText_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("plain");
        // Heading and emphasis marks go, list marks become bullets, a link leaves its text, and
        // the lines are joined by single blanks.
        QTest::newRow("heading, bold, link") << "# Title\n- **one**\n- [two](/docs/two)" << "Title \u2022 one \u2022 two";
        // The whole block goes with its contents, across line breaks and with tags in either case.
        QTest::newRow("reasoning block") << "<THINK>plan\nmore</think>Answer" << "Answer";
        // A block that is never closed, as in a text still being written, takes everything from
        // its tag to the end with it.
        QTest::newRow("open reasoning block") << "Answer <think>still going\n" << "Answer";
        // The fenced code goes with its contents; the two blanks left around it then become one.
        QTest::newRow("fence") << "a ```code\nx``` b" << "a b";
        // Paired marks go and their text stays, but a single underscore inside a word is no mark.
        QTest::newRow("inline code, strike, underscores") << "`x` ~~y~~ __z__ a_b" << "x y z a_b";
        // Stars without a partner are removed too. The first leaves two blanks behind, so white
        // space has to be shrunk after the marks are gone.
        QTest::newRow("stray stars") << "5 * 3 *ok" << "5 3 ok";
        // An item marker becomes a list number, while the line with the count disappears entirely.
        QTest::newRow("goal markers") << "GOAL_ITEM 1: first\nGOAL_OUTPUT_COUNT: 2" << "1. first";
        // Lines start after any line terminator.
        QTest::newRow("heading after a CR") << "intro\r# Title" << "intro Title";
        QTest::newRow("bullet after a line separator") << "intro\u2028- item" << "intro \u2022 item";
        // The mark counts at the start of a line only.
        QTest::newRow("heading mark mid-line stays") << "a # b" << "a # b";
        // VT and NEL are not white space for the run replacement.
        QTest::newRow("VT stays") << "a\u000Bb  c" << "a\u000Bb c";
        QTest::newRow("NEL stays") << "a\u0085b" << "a\u0085b";
    }
    void plainText()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, plain);
        QCOMPARE(MemoryParse::plainText(markdown), plain);
    }

    void resultTitle_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("title");
        // The list number is removed, and the title ends before the dash.
        QTest::newRow("number and dash") << "1. Weekly report \u2014 sent to 12 leads" << "Weekly report";
        // "Done" alone is too short to serve as a title, so the text is kept whole, dash included.
        QTest::newRow("too short before the dash") << "Done - ok" << "Done - ok";
        // 71 letters and the ellipsis make 72, the length that the next row shows staying whole.
        QTest::newRow("long without a dash") << QString(100, u'a') << QString(71, u'a') + "\u2026";
        QTest::newRow("72 characters stay") << QString(72, u'a') << QString(72, u'a');
        // The first 71 characters are 70 letters and a blank. The blank goes after the cut, so
        // that the ellipsis follows a letter.
        QTest::newRow("cut then trimmed") << QString(70, u'a') + "  bbbb" << QString(70, u'a') + "\u2026";
        QTest::newRow("en dash") << "Pricing review \u2013 done" << "Pricing review";
        // The dash comes after 81 characters, too late to end the title, so the ordinary cut at 71
        // applies.
        QTest::newRow("dash after more than 80") << QString(81, u'a') + " - b" << QString(71, u'a') + "\u2026";
        // The text has 74 code units but 72 characters, since both accents belong to the last "e".
        // It fits, and a count in code units would have cut it.
        QTest::newRow("counted in characters") << QString(71, u'e') + "\u0301\u0301x" << QString(71, u'e') + "\u0301\u0301x";
        // Nothing is left once the marks are gone. The title is then empty, and it is for the
        // caller to supply another.
        QTest::newRow("empty") << "  **  **" << "";
    }
    void resultTitle()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, title);
        QCOMPARE(MemoryParse::resultTitle(markdown), title);
    }

    void safeFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("file");
        // Colon, blank, slash and question mark all turn into hyphens; neighbouring ones merge,
        // and the one left at the end is dropped.
        QTest::newRow("reserved characters") << "Q3: plan/report?" << ".md" << "Q3-plan-report.md";
        // A name is returned even when nothing usable remains, and an empty extension adds no
        // period.
        QTest::newRow("nothing left") << "???" << "" << "result";
        QTest::newRow("controls, C1 and DEL too") << "a\tb\u0085c\u007Fd" << "md" << "a-b-c-d.md";
        // The extension may be given with no period, with one or with several; the result has
        // exactly one.
        QTest::newRow("white space runs") << "  weekly   report \n" << "..txt" << "weekly-report.txt";
        // The limit of 80 covers the name without the extension, so the full file name here has 83
        // characters.
        QTest::newRow("at most 80 characters") << QString(90, u'x') << "md" << QString(80, u'x') + ".md";
        // A name of periods alone would be the folder itself or its parent.
        QTest::newRow("periods alone") << ".." << "" << "result";
        QTest::newRow("extension of periods") << "notes" << "..." << "notes";
        QTest::newRow("a path becomes one name") << "a/b/c.md" << "md" << "a-b-c.md";
        // Steps up are removed as whole path steps before slashes turn into hyphens; the name
        // would otherwise begin with their periods.
        QTest::newRow("steps up a folder go") << "../../x.md" << "md" << "x.md";
        QTest::newRow("backslash steps too") << "..\\.\\notes" << "md" << "notes.md";
        // An extension already there is recognised in either case and keeps its own spelling, so
        // it is not added twice.
        QTest::newRow("the extension in another case") << "Plan.MD" << ".md" << "Plan.MD";
        QTest::newRow("another extension stays") << "notes.txt" << "md" << "notes.txt.md";
        // The leading period is removed first, which leaves "md" as a plain name. It no longer
        // counts as an extension, so one is added.
        QTest::newRow("the extension alone is a name") << ".md" << "md" << "md.md";
        QTest::newRow("never hidden") << ".bashrc" << "md" << "bashrc.md";
        // The period at the end is dropped before the extension is added, which avoids
        // "draft..md".
        QTest::newRow("a period before the extension") << "draft." << "md" << "draft.md";
        // Two periods are a step up only when they are the whole step; inside "v1..2" they are
        // ordinary characters.
        QTest::newRow("dots inside a step stay") << "v1..2/x" << "md" << "v1..2-x.md";
        // Hyphens and periods at the start are stripped together. Stripping the hyphen alone would
        // uncover the period and hide the file.
        QTest::newRow("a hyphen then a period") << "-.hidden" << "" << "hidden";
        // The cut at 80 characters leaves the period as the last one, so periods at the end have
        // to be removed after cutting as well. 79 letters remain.
        QTest::newRow("a period at the cut") << QString(79, u'x') + ".tail" << "md" << QString(79, u'x') + ".md";
    }
    void safeFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, ext);
        QFETCH(QString, file);
        QCOMPARE(MemoryParse::safeFileName(name, ext), file);
    }

    void shortDate_data()
    {
        QTest::addColumn<QString>("timestamp"); // null: absent
        QTest::addColumn<QString>("shown");
        const QString none = QStringLiteral("\u2014");
        QTest::newRow("absent") << QString() << none;
        // A plain literal reaches the column through QString::fromUtf8(), so this string is empty
        // but not null, and it is passed on as a value, unlike the absent one above.
        QTest::newRow("empty") << "" << none;
        QTest::newRow("words") << "yesterday" << none;
        QTest::newRow("date alone") << "2025-03-05" << none;
        // Without a zone the text names no definite moment, so no date is shown.
        QTest::newRow("time without a zone") << "2025-03-05T14:07:09" << none;
        QTest::newRow("fractional seconds") << "2025-03-05T14:07:09.250Z" << "Mar 5";
        // 23:30 at five hours behind UTC is 04:30 UTC on the next day, so the day is taken after
        // conversion and not read from the text.
        QTest::newRow("offset, another day in UTC") << "2025-03-05T23:30:00-05:00" << "Mar 6";
        // Midnight UTC is still December 30 in zones behind UTC, so this row relies on the zone
        // set in initTestCase.
        QTest::newRow("no fraction") << "2025-12-31T00:00:00Z" << "Dec 31";
    }
    void shortDate()
    {
        QFETCH(QString, timestamp);
        QFETCH(QString, shown);
        QCOMPARE(MemoryParse::shortDate(timestamp.isNull() ? std::nullopt : std::optional(timestamp)), shown);
    }
};

QTEST_GUILESS_MAIN(tst_MemoryParse)
#include "tst_MemoryParse.moc"
