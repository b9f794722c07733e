// What one Markdown view lays out at once: the part of a text that is parsed, the blocks
// that are shown, and what a table leaves out.
#include "Models/Markdown/MarkdownDisplayBudget.h"
#include "Models/Markdown/ReportDocumentParser.h"

#include <QTest>

namespace {

using Budget = QList<MDPresentationBlock>;

Budget parsed(const QString& text, MarkdownPresentationStyle style = MarkdownPresentationStyle::plain)
{
    return ReportDocumentParser::blocks(text, style, true);
}

// Every character the blocks would lay out, by the budget's count.
qsizetype spent(const Budget& blocks)
{
    qsizetype total = 0;
    for (const MDPresentationBlock& b : blocks) {
        for (const MDReportItem& item : b.group.items)
            total += MarkdownDisplayBudget::cost(item.title) + MarkdownDisplayBudget::cost(item.body);
        if (b.kind == MDPresentationBlock::Kind::report)
            continue;
        if (b.block.kind == MDBlock::Kind::bullet || b.block.kind == MDBlock::Kind::ordered) {
            for (const QString& item : b.block.items)
                total += MarkdownDisplayBudget::cost(item);
        } else {
            total += MarkdownDisplayBudget::cost(b.block.text);
        }
    }
    return total;
}

} // namespace

class TestMarkdownDisplayBudget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Replies of ordinary length are parsed and shown whole, block for block.
    void ordinaryTextsShowWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        QTest::newRow("summary") << QStringLiteral("Here is the summary:\n\n- **Revenue** grew 12%.\n- Churn stayed "
                                                   "flat.\n\n> A quote\n\n| a | b |\n|---|---|\n| 1 | 2 |")
                                 << int(MarkdownPresentationStyle::plain);
        QTest::newRow("report") << QStringLiteral("1. **Vendor** — good fit.\n   Source: [Pricing](https://v.example/p)\n"
                                                  "2. **Other** — less so.\n").repeated(40)
                                << int(MarkdownPresentationStyle::report);
        QTest::newRow("prose with its sources") << QStringLiteral("The fair opens on Friday; the stand plan is at "
                                                                 "https://fair.example/plan and the price list at "
                                                                 "https://fair.example/prices.\n\n").repeated(30)
                                                 << int(MarkdownPresentationStyle::plain);
        QTest::newRow("6 KB of prose") << QStringLiteral("A sentence of running prose for the reader. ").repeated(140)
                                        << int(MarkdownPresentationStyle::plain);
    }
    void ordinaryTextsShowWhole()
    {
        QFETCH(QString, text);
        QFETCH(int, style);
        QCOMPARE(MarkdownDisplayBudget::parsedPart(text, 1), text);
        const Budget blocks = parsed(text, MarkdownPresentationStyle(style));
        const MarkdownDisplayBudget::Shown shown = MarkdownDisplayBudget::shown(blocks, 1);
        QVERIFY(!shown.cut);
        QCOMPARE(shown.blocks, blocks);
    }

    // A long text is parsed only as far as a step reaches: back to a line break in the
    // step's second half, else at the step (never inside a surrogate pair).
    void parsedPartStopsAtTheStep_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("steps");
        QTest::addColumn<qsizetype>("length");
        const qsizetype step = MarkdownDisplayBudget::parsedStep;
        QTest::newRow("one line") << QString(3 * step, u'x') << 1 << step;
        QTest::newRow("two steps") << QString(3 * step, u'x') << 2 << 2 * step;
        QString lines = QString(step - 100, u'a') + u'\n' + QString(step, u'b');
        QTest::newRow("line break") << lines << 1 << step - 100;
        QString early = QString(100, u'a') + u'\n' + QString(2 * step, u'b');
        QTest::newRow("line break too early") << early << 1 << step;
        QString pairs = u'x' + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(step);
        QTest::newRow("surrogate pair") << pairs << 1 << step - 1;
    }
    void parsedPartStopsAtTheStep()
    {
        QFETCH(QString, text);
        QFETCH(int, steps);
        QFETCH(qsizetype, length);
        const QString part = MarkdownDisplayBudget::parsedPart(text, steps);
        QCOMPARE(part.size(), length);
        QVERIFY(text.startsWith(part));
    }

    // Hostile shapes show at most a step's worth, and what they show is the start of the
    // text: nothing is reordered or rewritten, the rest waits for "Show more".
    void hostileTextsAreBounded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("10 MB of words") << QStringLiteral("lorem ipsum dolor sit amet ").repeated(400000);
        QTest::newRow("a line without spaces") << QString(5 * 1024 * 1024, u'x');
        QTest::newRow("50,000 links") << QStringLiteral("https://site.example/page ").repeated(50000);
        QTest::newRow("many short lines") << QStringLiteral("a\n\nb\n").repeated(100000);
        QTest::newRow("a long list") << QStringLiteral("- item\n").repeated(100000);
        QTest::newRow("nested quote marks") << QString(100000, u'>') + QStringLiteral(" deep");
    }
    void hostileTextsAreBounded()
    {
        QFETCH(QString, text);
        const QString part = MarkdownDisplayBudget::parsedPart(text, 1);
        QVERIFY(part.size() <= MarkdownDisplayBudget::parsedStep);
        const MarkdownDisplayBudget::Shown first = MarkdownDisplayBudget::shown(parsed(part), 1);
        QVERIFY(first.cut);
        QVERIFY(!first.blocks.isEmpty());
        QVERIFY2(spent(first.blocks) <= MarkdownDisplayBudget::shownStep,
                 qPrintable(QString::number(spent(first.blocks))));
        const MarkdownDisplayBudget::Shown second =
            MarkdownDisplayBudget::shown(parsed(MarkdownDisplayBudget::parsedPart(text, 2)), 2);
        QVERIFY(spent(second.blocks) > spent(first.blocks));
        QVERIFY(spent(second.blocks) <= 2 * MarkdownDisplayBudget::shownStep);
    }

    // Quotes do not nest: marks past the first are the quote's text, kept as written up to
    // where the step ends, and cut at the step.
    void deeperQuoteMarksStayText()
    {
        const QString text = QString(100000, u'>') + QStringLiteral(" deep");
        const MarkdownDisplayBudget::Shown shown =
            MarkdownDisplayBudget::shown(parsed(MarkdownDisplayBudget::parsedPart(text, 1)), 1);
        QCOMPARE(shown.blocks.size(), 1);
        const MDBlock& quote = shown.blocks.first().block;
        QCOMPARE(quote.kind, MDBlock::Kind::quote);
        QVERIFY(quote.text.size() > MarkdownDisplayBudget::unbrokenFree);
        QCOMPARE(quote.text, QString(quote.text.size(), u'>'));
    }

    // A run without a space costs its length up to its first `unbrokenFree` characters and
    // more past them; a space or a line break starts a new run.
    void unbrokenRunsWeighMore_data()
    {
        using namespace MarkdownDisplayBudget;
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("cost");
        QTest::newRow("a run at the free length") << QString(unbrokenFree, u'x') << unbrokenFree + lineCost;
        QTest::newRow("one character past it")
            << QString(unbrokenFree + 1, u'x') << unbrokenFree + unbrokenWeight + lineCost;
        QTest::newRow("a space splits the run")
            << QString(unbrokenFree, u'x') + u' ' + QString(unbrokenFree, u'x') << 2 * unbrokenFree + 1 + lineCost;
        QTest::newRow("so does a line break")
            << QString(unbrokenFree, u'x') + u'\n' + QString(unbrokenFree, u'x')
            << 2 * unbrokenFree + 1 + 2 * lineCost;
        QTest::newRow("a tab too") << QString(unbrokenFree, u'x') + u'\t' + QString(unbrokenFree, u'x')
                                   << 2 * unbrokenFree + 1 + lineCost;
    }
    void unbrokenRunsWeighMore()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, cost);
        QCOMPARE(MarkdownDisplayBudget::cost(text), cost);
    }

    // A text's first `freeLinks` web addresses cost their characters; every one after
    // costs `linkCost` more, wherever it stands; a colon that starts no address counts once.
    void webAddressesPastTheFreeOnesWeighMore_data()
    {
        using namespace MarkdownDisplayBudget;
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("cost");
        const QString address = QStringLiteral("https://a.example "); // 18 characters
        QTest::newRow("the free ones") << address.repeated(freeLinks) << 18 * freeLinks + lineCost;
        QTest::newRow("one past them") << address.repeated(freeLinks + 1) << 18 * (freeLinks + 1) + lineCost + linkCost;
        QTest::newRow("in links' targets, two past")
            << QStringLiteral("[a](http://a.example/p) ").repeated(freeLinks + 2)
            << 24 * (freeLinks + 2) + lineCost + 2 * linkCost;
        QTest::newRow("colons alone") << QStringLiteral("Price: 49 USD, either:/or, ends with :/").repeated(100)
                                      << 39 * 100 + lineCost;
    }
    void webAddressesPastTheFreeOnesWeighMore()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, cost);
        QCOMPARE(MarkdownDisplayBudget::cost(text), cost);
    }

    // A step of thousands of addresses shows far fewer characters than a step of words, and
    // is cut between two addresses.
    void aStepOfAddressesShowsFewerOfThem()
    {
        using namespace MarkdownDisplayBudget;
        const QString links = QStringLiteral("https://site.example/page ").repeated(50000);
        const Shown shown = MarkdownDisplayBudget::shown(parsed(parsedPart(links, 1)), 1);
        QCOMPARE(shown.blocks.size(), 1);
        const QString& text = shown.blocks.first().block.text;
        const Shown words = MarkdownDisplayBudget::shown(parsed(QStringLiteral("word ").repeated(10000)), 1);
        QVERIFY2(2 * text.size() < words.blocks.first().block.text.size(), qPrintable(QString::number(text.size())));
        QVERIFY(links.startsWith(text));
        QVERIFY(text.endsWith(QStringLiteral("/page")));
    }

    // A step of a line without a space shows far fewer characters than a step of words:
    // what Qt lays out of it at once stays as cheap as the words' step.
    void anUnbrokenLineShowsAShorterStep()
    {
        using namespace MarkdownDisplayBudget;
        const QString line(5 * 1024 * 1024, u'x');
        const Shown shown = MarkdownDisplayBudget::shown(parsed(parsedPart(line, 1)), 1);
        QCOMPARE(shown.blocks.size(), 1);
        const qsizetype expected = unbrokenFree + (shownStep - lineCost - unbrokenFree) / unbrokenWeight;
        QCOMPARE(shown.blocks.first().block.text.size(), expected);
        const Shown words = MarkdownDisplayBudget::shown(parsed(QStringLiteral("word ").repeated(10000)), 1);
        QVERIFY(words.blocks.first().block.text.size() > 4 * expected);
    }

    // The block the budget runs out in is cut where a reader expects: at a line break or a
    // space near the end.
    void aCutBlockEndsAtAWord()
    {
        const QString text = QStringLiteral("word ").repeated(10000);
        const MarkdownDisplayBudget::Shown shown = MarkdownDisplayBudget::shown(parsed(text), 1);
        QCOMPARE(shown.blocks.size(), 1);
        const QString& shownText = shown.blocks.first().block.text;
        QVERIFY(text.startsWith(shownText));
        QVERIFY(shownText.endsWith(QStringLiteral("word")));
    }

    // A text parsed for the budget of its steps shows exactly what it shows parsed whole (the
    // blocks, the report items and whether something is left out), and makes no item past
    // the one the budget runs out in.
    void parsedForABudgetShowsWhatTheWholeShows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("steps");
        const QString item = QStringLiteral("%1. **Vendor %1** — Dashboards for every metric, priced per workspace.\n"
                                            "   Onboarding takes two weeks.\n"
                                            "   Source: [Pricing](https://vendor%1.example/pricing)\n");
        QString longList;
        QString groups;
        for (int n = 1; n <= 120; ++n) {
            longList += item.arg(n);
            groups += item.arg(n);
            if (n % 6 == 0)
                groups += QStringLiteral("\nA note between the groups, as running prose.\n\n");
        }
        QString singles;
        for (int n = 1; n <= 60; ++n)
            singles += QStringLiteral("- **Lead %1** — a line\n\nA paragraph it takes in, %2.\n\n")
                           .arg(n)
                           .arg(QString(300, u'w'));
        const QString prose = QString(QStringLiteral("A paragraph of running prose that goes on. ").repeated(40)
                                      + QStringLiteral("\n\n"))
                                  .repeated(30);
        const QString table = QStringLiteral("| a | b |\n|---|---|\n") + QStringLiteral("| cell | cell |\n").repeated(400)
            + QStringLiteral("\n") + longList;
        QTest::newRow("one long list, first step") << longList << 1;
        QTest::newRow("one long list, second step") << longList << 2;
        QTest::newRow("groups between prose") << groups << 1;
        QTest::newRow("groups between prose, third step") << groups << 3;
        QTest::newRow("items that take in paragraphs") << singles << 1;
        QTest::newRow("prose only") << prose << 1;
        QTest::newRow("a table first") << table << 1;
        QTest::newRow("fits whole") << item.arg(1) << 1;
    }
    void parsedForABudgetShowsWhatTheWholeShows()
    {
        QFETCH(QString, text);
        QFETCH(int, steps);
        const auto report = MarkdownPresentationStyle::report;
        const Budget whole = ReportDocumentParser::blocks(text, report, true);
        const Budget budgeted = ReportDocumentParser::blocks(text, report, true, MarkdownDisplayBudget::shownCost(steps));
        const MarkdownDisplayBudget::Shown fromWhole = MarkdownDisplayBudget::shown(whole, steps);
        const MarkdownDisplayBudget::Shown fromBudgeted = MarkdownDisplayBudget::shown(budgeted, steps);
        QCOMPARE(fromBudgeted.cut, fromWhole.cut);
        QCOMPARE(fromBudgeted.blocks, fromWhole.blocks);
        const auto items = [](const Budget& blocks) {
            qsizetype count = 0;
            for (const MDPresentationBlock& block : blocks)
                count += block.group.items.size();
            return count;
        };
        const qsizetype shownItems = items(fromWhole.blocks);
        QVERIFY(items(budgeted) <= shownItems + 1);
        if (fromWhole.cut)
            QVERIFY(budgeted.size() + items(budgeted) < whole.size() + items(whole));
        else
            QCOMPARE(budgeted, whole);
    }

    void tableNote_data()
    {
        QTest::addColumn<qsizetype>("columns");
        QTest::addColumn<qsizetype>("rows");
        QTest::addColumn<QString>("note");
        QTest::newRow("fits") << qsizetype(20) << qsizetype(100) << QString();
        QTest::newRow("wide") << qsizetype(10000) << qsizetype(3)
                              << "Showing the first 20 of 10000 columns. Copy the message to get the whole table.";
        QTest::newRow("long") << qsizetype(2) << qsizetype(101)
                              << "Showing the first 100 of 101 rows. Copy the message to get the whole table.";
        QTest::newRow("both") << qsizetype(21) << qsizetype(250)
                              << "Showing the first 20 of 21 columns and the first 100 of 250 rows. Copy the message "
                                 "to get the whole table.";
    }
    void tableNote()
    {
        QFETCH(qsizetype, columns);
        QFETCH(qsizetype, rows);
        QFETCH(QString, note);
        QCOMPARE(MarkdownDisplayBudget::tableNote(columns, rows), note);
    }
};

QTEST_MAIN(TestMarkdownDisplayBudget)
#include "tst_MarkdownDisplayBudget.moc"
