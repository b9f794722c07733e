/*
 * Runs InlineMarkdown over short texts and compares what comes out with literal expectations. The
 * runs() rows check the whole way from source text to styled runs, which describe() writes as one
 * string. Other tests call single passes: foldSourceLinks turns a labelled address into a Markdown
 * link, autolink wraps bare addresses, and stripSourceParens removes parentheses that hold nothing
 * but links. These passes return Markdown source, so their expected values contain backslash
 * escapes that are gone again in the runs() rows. The patterns InlineMarkdown hands out are also
 * run as regular expressions and held to expected results.
 */
#include "MarkdownPatterns.h"
#include "Models/Markdown/InlineMarkdown.h"

#include <QTest>

namespace {

// Runs as "flags:text" joined by "|": B strong, I emphasis, C code, M mention, L(address)
// link; a run without attributes is its text alone.
QString describe(const QList<InlineRun>& runs)
{
    // The flags are added in the fixed order B, I, C, M, L, and an expected string must follow it.
    // Nothing is escaped, so a row's text should hold no "|" of its own.
    QStringList parts;
    for (const InlineRun& run : runs) {
        QString flags;
        if (run.strong)
            flags += u'B';
        if (run.emphasis)
            flags += u'I';
        if (run.code)
            flags += u'C';
        if (run.mention)
            flags += u'M';
        if (run.link)
            flags += QStringLiteral("L(") + run.link->toString() + u')';
        // A run without flags gets no colon, so a colon in the result may belong to the text:
        // "mailto:a" below is a plain run, not a flag.
        parts.append(flags.isEmpty() ? run.text : flags + u':' + run.text);
    }
    return parts.join(u'|');
}

// The source-parentheses pass as the fixed pattern does it.
QString stripWithPattern(const QString& text)
{
    // Being static, the expression is built once, on the first call, and reused for every row.
    static const QRegularExpression re = icuReading(InlineMarkdown::sourceParensPattern(), false);
    QString out = text;
    // Puts back group 1 alone, so the parentheses and the blanks just inside them disappear:
    // "(\n[a](u)\n)" becomes "[a](u)".
    out.replace(re, QStringLiteral("\\1"));
    return out;
}

} // namespace

// Qt Test calls a slot once per row of its _data partner, or once if it has none. Rows share no
// state apart from the compiled expression in stripWithPattern, so they can be added or moved
// freely.
class TestInlineMarkdown : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Emphasis and its nesting.
        QTest::newRow("plain") << "plain text" << "plain text";
        QTest::newRow("bold and italic") << "**bold** and *italic*" << "B:bold| and |I:italic";
        QTest::newRow("triple marks") << "***both***" << "BI:both";
        QTest::newRow("italic inside bold") << "**bold *and italic* here**" << "B:bold |BI:and italic|B: here";
        QTest::newRow("bold inside italic") << "*a **b** c*" << "I:a |BI:b|I: c";
        QTest::newRow("underscores") << "_under_ and __strong__" << "I:under| and |B:strong";
        QTest::newRow("underscores inside a word stay") << "snake_case_name" << "snake_case_name";
        // Unlike the underscore in the row above, a star may open and close emphasis in the middle
        // of a word.
        QTest::newRow("stars inside a word") << "2*3*4" << "2|I:3|4";
        QTest::newRow("stars between blanks stay") << "2 * 3 * 4" << "2 * 3 * 4";
        // Markers that never close.
        QTest::newRow("orphaned bold marks go") << "**bold" << "bold";
        // A "**" left open at the start of a text is dropped, as the row above shows, but between
        // letters it stays, and so does a single open star.
        QTest::newRow("unpaired marks inside a word stay") << "a**b" << "a**b";
        QTest::newRow("unclosed italic") << "a *b" << "a *b";
        // The closing pair is used one star at a time. Its first star ends the italic opened
        // before "b", its second pairs with one of the two opening stars around "a b". One opening
        // star is left over as text, and the two nested italics come out as a single run.
        QTest::newRow("bold closing an italic") << "**a *b**" << "*|I:a b";
        QTest::newRow("unclosed code") << "`code" << "`code";
        QTest::newRow("unclosed bracket") << "[text" << "[text";
        // An address right after "](" counts as a link target, so it is not linked by itself even
        // though the closing parenthesis is missing.
        QTest::newRow("link without its parenthesis") << "[link](https://x.com" << "[link](https://x.com";
        QTest::newRow("bracket without link") << "[note] here" << "[note] here";
        // Code spans keep what is inside them.
        QTest::newRow("code with bold marks") << "`**not bold**`" << "C:**not bold**";
        QTest::newRow("code with a link") << "`[a](https://x.com)`" << "C:[a](https://x.com)";
        QTest::newRow("code with an address") << "run `curl https://x.com/a` now" << "run |C:curl https://x.com/a| now";
        QTest::newRow("code with a backtick") << "``a ` b``" << "C:a ` b";
        // The star inside the code span cannot close the italic, which runs on to the last star.
        // The code run carries both flags.
        QTest::newRow("code inside italic") << "*a `*` b*" << "I:a |IC:*|I: b";
        QTest::newRow("code line break becomes a space") << "`a\nb`" << "C:a b";
        // Links.
        QTest::newRow("link") << "[Docs](https://example.com/docs)" << "L(https://example.com/docs):Docs";
        // Each run has one set of attributes, so a partly bold link is split in two, and both
        // parts carry the address.
        QTest::newRow("link partly bold") << "[**Bold** link](https://x.com)" << "BL(https://x.com):Bold|L(https://x.com): link";
        QTest::newRow("link with a title") << "[a](https://x.com \"Title\")" << "L(https://x.com):a";
        // The angle brackets allow an opening parenthesis without a partner in the address.
        QTest::newRow("link in angle brackets") << "[a](<https://x.com/a(b>)" << "L(https://x.com/a(b):a";
        // Links do not nest: the inner one wins, and the outer brackets with their address stay as
        // plain text.
        QTest::newRow("link inside a link is the inner one")
            << "[a [b](https://b.com) c](https://a.com)" << "[a |L(https://b.com):b| c](https://a.com)";
        // Parentheses in addresses.
        QTest::newRow("balanced parenthesis stays in the address")
            << "See https://en.wikipedia.org/wiki/Foo_(bar) now"
            << "See |L(https://en.wikipedia.org/wiki/Foo_(bar)):https://en.wikipedia.org/wiki/Foo_(bar)| now";
        QTest::newRow("closing parenthesis of the sentence")
            << "(see https://example.com/a):" << "(see |L(https://example.com/a):https://example.com/a|):";
        QTest::newRow("address with parentheses in a link")
            << "[wiki](https://en.wikipedia.org/wiki/Foo_(bar))" << "L(https://en.wikipedia.org/wiki/Foo_(bar)):wiki";
        QTest::newRow("unbalanced opening parenthesis")
            << "https://x.com/a_(b" << "L(https://x.com/a_(b):https://x.com/a_(b";
        // Once the address is a link, the parentheses hold nothing else and are removed. In "(see
        // ...)" above, the word keeps them.
        QTest::newRow("address alone in parentheses loses them") << "(https://example.com)"
                                                                 << "L(https://example.com):https://example.com";
        // Bare addresses at the end of a sentence.
        QTest::newRow("full stop") << "Visit https://example.com." << "Visit |L(https://example.com):https://example.com|.";
        QTest::newRow("exclamation") << "Really https://example.com/?q=1!"
                                     << "Really |L(https://example.com/?q=1):https://example.com/?q=1|!";
        QTest::newRow("in quotes") << "\"https://example.com\"" << "\"|L(https://example.com):https://example.com|\"";
        QTest::newRow("several marks") << "at https://example.com/a?!)." << "at |L(https://example.com/a):https://example.com/a|?!).";
        // Neither the italic marks nor the reference is interpreted inside a bare address: "_a_"
        // keeps its underscores and "&amp;" is not turned into "&".
        QTest::newRow("marks in the address show as written")
            << "https://x.com/_a_ or https://x.com/*b*&amp;c"
            << "L(https://x.com/_a_):https://x.com/_a_| or |L(https://x.com/*b*&amp;c):https://x.com/*b*&amp;c";
        QTest::newRow("already a link's text and target") << "see [https://x.com](https://x.com)"
                                                          << "see |L(https://x.com):https://x.com";
        // A bare address needs a lower-case scheme. A written link does not: the row "scheme in
        // capitals" further down is accepted, with scheme and host in lower case.
        QTest::newRow("scheme in capitals is no address") << "HTTPS://EXAMPLE.COM" << "HTTPS://EXAMPLE.COM";
        QTest::newRow("in angle brackets the marks stay")
            << "<https://example.com/a>" << "<|L(https://example.com/a):https://example.com/a|>";
        // Mentions.
        QTest::newRow("mention") << "ask @maria_k today" << "ask |M:@maria_k| today";
        // A mention may start right after a letter, and the name ends at the dot, so part of a
        // mail address is marked.
        QTest::newRow("mail address") << "mail bob@example.com" << "mail bob|M:@example|.com";
        QTest::newRow("Cyrillic mention") << "@Иван-2 готово" << "M:@Иван-2| готово";
        QTest::newRow("bold mention") << "**@bob**" << "BM:@bob";
        // The name is found across the change of style: "@ab" is one mention delivered as two
        // runs, each marked M.
        QTest::newRow("mention across styles") << "@a**b**" << "M:@a|BM:b";
        QTest::newRow("lone at sign") << "just @ alone" << "just @ alone";
        QTest::newRow("mention in code") << "`@code`" << "CM:@code";
        // Source lines.
        QTest::newRow("source line") << "Sources: https://www.example.com/report."
                                     << "L(https://www.example.com/report):Источник · example.com|.";
        // Folding leaves just a link between the parentheses, so they go, as they do around a lone
        // address.
        QTest::newRow("source line in parentheses") << "Done (Source: https://www.example.com/report)"
                                                    << "Done |L(https://www.example.com/report):Источник · example.com";
        // The label covers the first address alone; the comma stays text and the second address
        // becomes an ordinary link.
        QTest::newRow("Russian label, second address left to autolink")
            << "источники: https://news.example.org/a, https://b.example.net"
            << "L(https://news.example.org/a):Источник · news.example.org|, |L(https://b.example.net):https://b.example.net";
        QTest::newRow("label inside a word") << "Resources: https://x.com" << "Resources: |L(https://x.com):https://x.com";
        // Only web links stay links.
        QTest::newRow("script") << "[run](javascript:alert(1))" << "run";
        // The address is dropped and the text kept for every scheme other than http and https, and
        // in the rows below also for a path without a scheme, an empty target and an address
        // without a host.
        QTest::newRow("file") << "[file](file:///etc/passwd)" << "file";
        QTest::newRow("app scheme") << "[app](orvane://open)" << "app";
        QTest::newRow("relative path") << "[docs](/docs/page)" << "docs";
        QTest::newRow("no address") << "[empty]()" << "empty";
        QTest::newRow("web address without host") << "[x](http://)" << "x";
        // The angle brackets are consumed as an autolink, but mailto is no web scheme, so text
        // alone remains, and "@b" in it is then marked as a mention.
        QTest::newRow("mail autolink") << "<mailto:a@b.com>" << "mailto:a|M:@b|.com";
        QTest::newRow("mail address in angle brackets") << "<a@b.com>" << "a|M:@b|.com";
        QTest::newRow("scheme in capitals") << "[x](HTTPS://Example.com)" << "L(https://example.com):x";
        // Text stays text.
        QTest::newRow("escapes") << "\\*not\\* emphasis" << "*not* emphasis";
        // The reference &#64; becomes "@" and still starts a mention, so mentions are looked for
        // in the decoded text. An unknown name such as &bogus; is left as written.
        QTest::newRow("references") << "AT&amp;T &copy; &#64;bob &bogus;" << "AT&T © |M:@bob| &bogus;";
        QTest::newRow("HTML is text") << "<b>bold?</b> <script>x</script>" << "<b>bold?</b> <script>x</script>";
        QTest::newRow("picture shows its description") << "![chart](https://x.com/c.png)" << "chart";
        // Two blanks before a line break would be a hard break in Markdown; here the blanks and
        // the break stay in the run as they are.
        QTest::newRow("line breaks and blanks stay") << "line one  \nline two" << "line one  \nline two";
        QTest::newRow("block syntax stays") << "# Title\n- item\n> quote" << "# Title\n- item\n> quote";
        QTest::newRow("empty") << "" << "";
    }
    void runs()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(describe(InlineMarkdown::runs(text)), expected);
    }

    // A text without "http", or with its scheme in capitals, passes both address passes as it is.
    void addressPassesNeedLowerCaseHttp_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no address") << "Sources: our notes (see above).";
        // The label "Sources:" is there as well, so this row shows that a label does not make up
        // for the capital scheme.
        QTest::newRow("capital scheme") << "Sources: HTTPS://WWW.EXAMPLE.COM/A and HTTP://B.ORG";
    }
    void addressPassesNeedLowerCaseHttp()
    {
        QFETCH(QString, text);
        QCOMPARE(InlineMarkdown::foldSourceLinks(text), text);
        QCOMPARE(InlineMarkdown::autolink(text), text);
    }

    void foldSourceLinks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("www and full stop") << "Sources: https://www.example.com/report."
                                           << "[Источник · example.com](https://www.example.com/report).";
        QTest::newRow("parentheses stay for the next pass") << "(Source: https://www.example.com/r)"
                                                            << "([Источник · example.com](https://www.example.com/r))";
        QTest::newRow("any case, no blank") << "SOURCE:https://a.org" << "[Источник · a.org](https://a.org)";
        // Parentheses of the address are escaped in the target, so that none of them can be taken
        // for the end of the link.
        QTest::newRow("balanced parenthesis kept") << "Source: https://x.org/Foo_(bar)."
                                                   << "[Источник · x.org](https://x.org/Foo_\\(bar\\)).";
        QTest::newRow("no host: unchanged") << "Source: https://." << "Source: https://.";
        QTest::newRow("two lines") << "Source: https://a.org\nИсточник: https://b.org!"
                                   << "[Источник · a.org](https://a.org)\n[Источник · b.org](https://b.org)!";
    }
    void foldSourceLinks()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(InlineMarkdown::foldSourceLinks(text), expected);
    }

    void autolink_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("address") << "go https://a.org/x." << "go [https://a.org/x](https://a.org/x).";
        QTest::newRow("link target") << "[a](https://a.org)" << "[a](https://a.org)";
        // An address in the link's text is skipped just like one in its target; otherwise a link
        // would be built inside a link.
        QTest::newRow("link text") << "[https://a.org](https://a.org)" << "[https://a.org](https://a.org)";
        QTest::newRow("code span") << "`https://a.org` https://b.org" << "`https://a.org` [https://b.org](https://b.org)";
        // The escaped backtick opens no span, so the address is linked. The backtick at its end is
        // not among the trimmed marks and stays part of it, escaped in the text but not in the
        // target.
        QTest::newRow("escaped backtick is no code span")
            << "\\`https://a.org`" << "\\`[https://a.org\\`](https://a.org`)";
        // Text and target are escaped differently: underscores in the text, where they could mean
        // emphasis, and the parenthesis in the target, where it could upset the link's end.
        QTest::newRow("marks escaped") << "https://a.org/_x_(y" << "[https://a.org/\\_x\\_(y](https://a.org/_x_\\(y)";
    }
    void autolink()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(InlineMarkdown::autolink(text), expected);
    }

    // The linear search gives what the fixed pattern gives.
    void stripSourceParens_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one link") << "Done ([a](u))." << "Done [a](u).";
        // Comma, semicolon and middle dot are accepted between links. They stay, as do the blanks
        // around them; just the blanks next to the removed parentheses go.
        QTest::newRow("three links, blanks and separators") << "x ( [a](u) , [b](v);[c](w) · [d](z) ) y"
                                                           << "x [a](u) , [b](v);[c](w) · [d](z) y";
        QTest::newRow("word inside") << "(see [a](u))" << "(see [a](u))";
        QTest::newRow("broken chain") << "([a](u), x)" << "([a](u), x)";
        QTest::newRow("separator without link") << "([a](u),)" << "([a](u),)";
        // A target with parentheses of its own does not fit the accepted link form, so the outer
        // pair stays.
        QTest::newRow("address with parentheses") << "([a](u(1)))" << "([a](u(1)))";
        QTest::newRow("empty text") << "([](u))" << "([](u))";
        // One pass removes one pair: the inner parentheses go, and the result is not searched
        // again for the outer ones.
        QTest::newRow("nested") << "(([a](u)))" << "([a](u))";
        QTest::newRow("two groups") << "([a](u)) and ([b](v))" << "[a](u) and [b](v)";
        QTest::newRow("line breaks count as blanks") << "(\n[a](u)\n)" << "[a](u)";
        QTest::newRow("unclosed") << "([a](u) ([b](v)" << "([a](u) ([b](v)";
        QTest::newRow("no brackets") << "(plain)" << "(plain)";
    }
    void stripSourceParens()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(InlineMarkdown::stripSourceParens(text), expected);
        // The same row goes through the regular expression, so a change to the search or to the
        // pattern alone shows up here.
        QCOMPARE(stripWithPattern(text), expected);
    }

    void addressLength_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("kept");
        QTest::newRow("nothing to trim") << "https://a.org/x" << "https://a.org/x";
        QTest::newRow("sentence marks") << "https://a.org/x.,;:!?" << "https://a.org/x";
        QTest::newRow("quotes and bracket") << "https://a.org/x]'\"" << "https://a.org/x";
        QTest::newRow("closing parenthesis of the sentence") << "https://a.org/x)." << "https://a.org/x";
        QTest::newRow("own parenthesis") << "https://a.org/F_(b)." << "https://a.org/F_(b)";
        // The end is trimmed mark by mark: first the full stop, then the second ")", which has no
        // partner. The first one closes the "(" in the address, so trimming stops there.
        QTest::newRow("own and the sentence's") << "https://a.org/F_(b))." << "https://a.org/F_(b)";
        QTest::newRow("mark inside stays") << "https://a.org/a.b" << "https://a.org/a.b";
        QTest::newRow("all marks") << "https://." << "https://";
    }
    void addressLength()
    {
        QFETCH(QString, address);
        QFETCH(QString, kept);
        // Cutting the address to the returned length makes a failure show the text itself instead
        // of two numbers.
        QCOMPARE(address.first(InlineMarkdown::addressLength(address)), kept);
    }

    void webAddresses()
    {
        // Each address is trimmed at its end: the first loses ")." and the second its comma and
        // one parenthesis but keeps "(z)". The ftp address is not picked up.
        const QString text = QStringLiteral("Go to https://a.com/x). Or (https://b.org/y_(z)), \"http://c.net\" and ftp://d.");
        QCOMPARE(InlineMarkdown::webAddresses(text),
                 QStringList({"https://a.com/x", "https://b.org/y_(z)", "http://c.net"}));
        QVERIFY(InlineMarkdown::webAddresses(QStringLiteral("HTTPS://A.COM")).isEmpty());
    }

    // The patterns as documented match what the passes use.
    void documentedPatterns()
    {
        const QRegularExpression web = icuReading(InlineMarkdown::webAddressPattern(), false);
        // The no-break space and the apostrophe both end an address. Neither address ends in a
        // mark that would be trimmed, so the bare pattern and webAddresses give the same list.
        const QString text = QStringLiteral("a https://x.org/p?q=1\u00a0b http://y.org'c");
        QStringList found;
        for (auto it = web.globalMatch(text); it.hasNext();)
            found.append(it.next().captured());
        QCOMPARE(found, QStringList({"https://x.org/p?q=1", "http://y.org"}));
        QCOMPARE(InlineMarkdown::webAddresses(text), found);

        const QRegularExpression mention = icuReading(InlineMarkdown::mentionPattern(), false);
        QCOMPARE(mention.match(QStringLiteral("x @Ана_1-b.c")).captured(), QStringLiteral("@Ана_1-b"));
    }

    void codeSpans()
    {
        // Spans are start and end positions, the end just past the closing backticks: "`b`" fills
        // 2 to 4 and gives {2, 5}. The escaped backtick at 7 opens nothing, the single one at 13
        // cannot close the double pair opened at 10, and the last one never closes.
        const QString text = QStringLiteral("a `b` \\`c ``d`e`` f `g");
        using Spans = QList<std::pair<qsizetype, qsizetype>>;
        QCOMPARE(InlineMarkdown::codeSpans(text), Spans({{2, 5}, {10, 17}}));
    }

    // Every text gives the same runs again, whatever it holds.
    void unpairedSurrogates()
    {
        // The two lone surrogates are added as QChar because a string literal cannot name them.
        // Each comes out as U+FFFD, the first inside the bold run, the second after the mention,
        // whose name it ends.
        const QString text = QStringLiteral("**a") + QChar(0xD800) + QStringLiteral("** @b") + QChar(0xDC00);
        const auto runs = InlineMarkdown::runs(text);
        QCOMPARE(runs, InlineMarkdown::runs(text));
        QCOMPARE(describe(runs), QStringLiteral("B:a\ufffd| |M:@b|\ufffd"));
    }
};

QTEST_GUILESS_MAIN(TestInlineMarkdown)
#include "tst_InlineMarkdown.moc"
