#include "MarkdownDescribe.h"
#include "MarkdownPatterns.h"
#include "Models/Markdown/ReportDocumentParser.h"

#include <QTest>

namespace {

QString describeSources(const QList<MDReportSource>& sources)
{
    QStringList out;
    for (const MDReportSource& source : sources)
        out.append(source.label + (source.url ? QStringLiteral(" <") + source.url->toString() + u'>' : QString()));
    return out.join(QStringLiteral(" | "));
}

QString report(const QString& text)
{
    return describeBlocks(ReportDocumentParser::blocks(text, MarkdownPresentationStyle::report, false));
}

} // namespace

class TestReportDocumentParser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plainStyleWrapsEveryBlock()
    {
        const QString text = QStringLiteral("# Plan\n- **A** — one\n- B\n\nText");
        const auto blocks = ReportDocumentParser::blocks(text, MarkdownPresentationStyle::plain, false);
        QCOMPARE(describeBlocks(blocks), QStringLiteral("h1(Plan) / bullet@0[**A** — one | B] / para(Text)"));
        for (const MDPresentationBlock& block : blocks)
            QCOMPARE(block.kind, MDPresentationBlock::Kind::markdown);
        QVERIFY(ReportDocumentParser::blocks(QString(), MarkdownPresentationStyle::plain, false).isEmpty());
        QVERIFY(ReportDocumentParser::blocks(QString(), MarkdownPresentationStyle::report, true).isEmpty());
    }

    void reportWithoutListsEqualsPlain()
    {
        const QString text = QStringLiteral("# Title\n\nProse.\n\n> quote\n\n| A |\n|---|\n| 1 |\n\n```\nx\n```\n---\n3.");
        QCOMPARE(ReportDocumentParser::blocks(text, MarkdownPresentationStyle::report, false),
                 ReportDocumentParser::blocks(text, MarkdownPresentationStyle::plain, false));
    }

    void readableProseCutsLongParagraphs()
    {
        const QString sentence = QStringLiteral("This sentence is long enough to count for a lot here. ");
        const QString text = sentence.repeated(8).trimmed();
        QCOMPARE(ReportDocumentParser::blocks(text, MarkdownPresentationStyle::plain, false).size(), 1);
        QCOMPARE(ReportDocumentParser::blocks(text, MarkdownPresentationStyle::plain, true).size(), 4);
    }

    void reportGroups_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        auto row = [](const char* name, const char* text, const char* expected) {
            QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(expected);
        };
        row("bold label and em dash", "1. **Revenue** — grew 20%", "report#1[Revenue — grew 20%]");
        row("ordered start", "3. a\n4. b", "report#3[ — a |  — b]");
        row("dashed label", "- Pricing — too high", "report[Pricing — too high]");
        row("en dash label", "- Pricing – too high", "report[Pricing — too high]");
        row("hyphen is no label", "- Pricing - too high", "report[ — Pricing - too high]");
        row("one-character label is too short", "- A — text", "report[ — A — text]");
        row("bold words without a label", "- Use **bold** words", "report[ — Use bold words]");
        row("colon after a bold label stays", "- **Label**: text", "report[Label — : text]");
        row("emoji before a bold label", "- 🔥 **Hot lead** — call today", "report[🔥 Hot lead — call today]");
        row("emoji stays in a dashed label", "- 🔥 Hot — call", "report[🔥 Hot — call]");
        row("unclosed bold falls back to the dash", "- **Open — label", "report[Open — label]");

        // Trailing paragraphs.
        row("one titled item absorbs paragraphs up to a heading",
            "1. **Revenue** — grew\n\nFirst para.\n\nSecond para.\n\n# Next",
            "report#1[Revenue — grew⏎⏎First para.⏎⏎Second para.] / h1(Next)");
        row("two items absorb nothing", "- **A** — a\n- **B** — b\n\nAfter.",
            "report[A — a | B — b] / para(After.)");
        row("untitled single item absorbs nothing", "- plain item\n\nAfter.", "report[ — plain item] / para(After.)");
        row("source paragraph adds a source", "- **A** — a\n\nSource: [Report](https://r.example/x)",
            "report[A — a {Report <https://r.example/x>}]");
        row("source lines inside a paragraph", "- **A** — a\n\nNote one.\nSources: Annual review\nNote two.",
            "report[A — a⏎⏎Note one.⏎Note two. {Annual review}]");
        row("second line of a lead is read for sources",
            "- **A** — first line\n  Source: https://www.site.example/p).\n\nA paragraph.",
            "report[A — first line⏎⏎A paragraph. {site.example <https://www.site.example/p>}]");
        row("one-line lead body is never read for sources", "- **A** Source: https://x.example",
            "report[A — Source: https://x.example]");
        row("a lead body of source lines only is dropped", "- **A** — Source: a\n  Source: b\n\nText.",
            "report[A — Text. {a} {b}]");
        row("sources are deduplicated",
            "- **A** — a\n\nSource: [Site](https://s.example)\nSource: [SITE](https://s.example)\n"
            "Source: [Site](https://t.example)",
            "report[A — a {Site <https://s.example>} {Site <https://t.example>}]");
        row("trailing paragraphs come before lead sources",
            "- **A** — x\n  Source: Lead\n\nSource: Paragraph", "report[A — x {Paragraph} {Lead}]");
    }
    void reportGroups()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(report(text), expected);
    }

    void splitLead_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        const auto label = [](int length) { return QString(length, u'x'); };
        QTest::newRow("bold label of 96, nothing after") << "**" + label(96) + "**" << label(96) << "";
        QTest::newRow("bold label of 97, nothing after") << "**" + label(97) + "**" << "" << "**" + label(97) + "**";
        QTest::newRow("bold label of 160 and text") << "**" + label(160) + "** — more" << label(160) << "more";
        QTest::newRow("bold label of 161 and text")
            << "**" + label(161) + "** — more" << "" << "**" + label(161) + "** — more";
        // Characters, not UTF-16 units: 96 flags are 384 units.
        QTest::newRow("96 flags") << "**" + QStringLiteral("🇫🇷").repeated(96) + "**"
                                  << QStringLiteral("🇫🇷").repeated(96) << "";
        QTest::newRow("dashed label of 160") << label(160) + " — body" << label(160) << "body";
        QTest::newRow("dashed label of 161") << label(161) + " — body" << "" << label(161) + " — body";
        QTest::newRow("dashed label of 2") << "ab — body" << "ab" << "body";
        QTest::newRow("bold inside a dashed label") << "a **b** __c__ — body" << "a b c" << "body";
        QTest::newRow("inner marks of a bold label") << "**a __b__** rest" << "a b" << "rest";
        QTest::newRow("hyphen after a bold label") << "**A** - rest" << "A" << "rest";
        QTest::newRow("empty bold label") << "****rest" << "" << "rest";
        QTest::newRow("spaces around") << "  **A**  \n" << "A" << "";
        QTest::newRow("emoji and spaces before") << "✅ 🔥  **Done** — ok" << "✅ 🔥 Done" << "ok";
        QTest::newRow("digit is no emoji") << "1 **A** — b" << "1 A" << "b";
        QTest::newRow("no label") << "just **some** text" << "" << "just some text";
    }
    void splitLead()
    {
        QFETCH(QString, item);
        QFETCH(QString, title);
        QFETCH(QString, body);
        const auto lead = ReportDocumentParser::splitLead(item);
        QCOMPARE(lead.title, title);
        QCOMPARE(lead.body, body);
    }

    void parseSource_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        auto row = [](const char* name, const char* line, const char* expected) {
            QTest::newRow(name) << QString::fromUtf8(line) << QString::fromUtf8(expected);
        };
        row("not a source line", "Revenue grew", "");
        row("keyword alone", "Sources:", "");
        row("keyword and spaces", "Source:   ", "");
        row("Markdown link", "Source: [Annual report](https://r.example/2024)", "Annual report <https://r.example/2024>");
        row("two links", "Sources: [A](https://a.example), [**B**](http://b.example)",
            "A <https://a.example> | B <http://b.example>");
        row("link label of spaces", "Source: [   ](https://a.example)", "");
        row("link label of bold marks", "Source: [****](https://a.example) and more", "");
        row("empty brackets read as a bare address", "Source: [](https://a.example/x)", "a.example <https://a.example/x>");
        row("link to another scheme is no link", "Source: [A](ftp://a.example)", "[A](ftp://a.example)");
        row("label, em dash, address", "Sources: Q3 memo — https://m.example/q3", "Q3 memo <https://m.example/q3>");
        row("label, hyphen, address", "Source: **Memo** - https://m.example", "Memo <https://m.example>");
        row("label before another scheme", "Source: Mail - mailto:a@b.example", "Mail");
        row("empty label takes the address", "Source: **** — https://m.example", "https://m.example <https://m.example>");
        row("words without an address", "Source: Company wiki", "Company wiki");
        row("bare address with closing punctuation", "Source: see https://www.site.example/p).", "site.example <https://www.site.example/p>");
        row("first bare address only", "Source: https://a.example and https://b.example", "a.example <https://a.example>");
        row("bare address cut to nothing valid", "Source: http://.", "http://");
        row("Russian, plural, any case", "ИСТОЧНИКИ: [Отчёт](https://r.example)", "Отчёт <https://r.example>");
        row("Russian singular", "источник: Росстат", "Росстат");
        row("English any case", "SOURCE : x", "x");
        row("long s folds to s", "Source\u017f: x", "x");
        row("leading and trailing white space", "  Source: x  ", "x");
        // ICU's "." stops at every line terminator: a source line holds no line separator.
        row("line separator inside", "Source: a\u2028b", "");
    }
    void parseSource()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(describeSources(ReportDocumentParser::parseSource(line)), expected);
    }

    void markdownLinksMatchThePattern_data()
    {
        addTextRows({"[a](http://x)", "[[a](https://x)", "[a]](http://x)", "[](http://x)", "[a](HTTP://X)", "[a](http://)",
                     "[a](http://x y)", "[a](http://x(y))", "[a] (http://x)", "[a\nb](http://x)",
                     "[a](http://x)[b](https://y) [c](ftp://z)", "[[[", "]]](http://x)", "[a](http://x\u00a0y)",
                     "[a](httpſ://x)", "[x [y](http://a) z](http://b)"});
    }
    void markdownLinksMatchThePattern()
    {
        QFETCH(QString, text);
        const QRegularExpression re = icuReading(ReportDocumentParser::markdownLinkPattern(), true);
        QVERIFY(re.isValid());
        QCOMPARE(linksFound(text), linkMatches(re, text));
    }

    void uniqueSourcesKeepFirstLabel()
    {
        const QUrl a(QStringLiteral("https://a.example"));
        const QList<MDReportSource> sources{{QStringLiteral("Site"), a},
                                            {QStringLiteral("SITE"), a},
                                            {QStringLiteral("Site"), QUrl(QStringLiteral("https://b.example"))},
                                            {QStringLiteral("site"), std::nullopt},
                                            {QStringLiteral("Site"), std::nullopt}};
        QCOMPARE(describeSources(ReportDocumentParser::uniqueSources(sources)),
                 QStringLiteral("Site <https://a.example> | Site <https://b.example> | site"));
    }

    void adversarialSourceLines()
    {
        const int n = 1 << 19;
        // Brackets without a closing one, or all before one tail.
        QCOMPARE(ReportDocumentParser::parseSource(QStringLiteral("Source: ") + QString(n, u'[')).size(), 1);
        QCOMPARE(describeSources(ReportDocumentParser::parseSource(QStringLiteral("Source: ") + QString(n, u'[')
                                                                     + QStringLiteral("a](https://x.example)"))),
                 QString(n - 1, u'[') + QStringLiteral("a <https://x.example>"));
        // Blanks before a line separator that stops the line.
        QVERIFY(ReportDocumentParser::parseSource(QStringLiteral("Source:") + QString(n, u' ') + QString(n, u'x') + QStringLiteral("\u2028y")).isEmpty());
        // Long runs of blanks and dashes that are no label separator.
        QCOMPARE(ReportDocumentParser::parseSource(QStringLiteral("Source: a") + QStringLiteral(" - ").repeated(n / 3) + u'z').size(), 1);
        // An address ending in a long run of punctuation.
        QCOMPARE(describeSources(ReportDocumentParser::parseSource(QStringLiteral("Source: https://x.example/") + QString(n, u'.') + u'a')),
                 QStringLiteral("x.example <https://x.example/") + QString(n, u'.') + QStringLiteral("a>"));
        // Dashed labels over a long blank run.
        QCOMPARE(ReportDocumentParser::splitLead(QStringLiteral("a") + QString(n, u' ') + u'b').body, QStringLiteral("a") + QString(n, u' ') + u'b');
        // A long emoji lead.
        QCOMPARE(ReportDocumentParser::splitLead(QStringLiteral("🔥").repeated(n / 2) + QStringLiteral(" **A** b")).body,
                 QStringLiteral("b"));
    }
};

QTEST_APPLESS_MAIN(TestReportDocumentParser)
#include "tst_ReportDocumentParser.moc"
