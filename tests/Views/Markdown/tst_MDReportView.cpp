/*
 * Checks how a report group becomes a laid-out MarkdownFlow: its markers, titles, body lines and
 * source footers, and the links in them. Most tests go through Drawn, which appends a group to a
 * flow, lays it out and keeps the text a user would copy. The stacking test works on
 * MarkdownFlow's documents directly, and the last test clicks in a real MarkdownText view. The
 * favicon service and the address opener are global, so the first is set once for all tests and
 * the second is put back after use.
 */
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Media/SiteFaviconSource.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Markdown/MarkdownText.h"
#include "Views/Markdown/MDReportView.h"
#include "Views/Media/SiteFaviconIcon.h"

#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

// Lets these types be columns of QTest data tables, which carry their values as QVariant.
Q_DECLARE_METATYPE(MDReportGroup)
Q_DECLARE_METATYPE(QList<MarkdownFlow::InlineParagraph>)

namespace {

// An empty address becomes no address at all instead of an empty QUrl, which is what separates a
// plain label from a link.
MDReportSource source(const QString& label, const QString& address = {})
{
    return {label, address.isEmpty() ? std::nullopt : std::optional<QUrl>(QUrl(address))};
}

// The group as the user copies it, and its column.
struct Drawn {
    MarkdownFlow flow;
    QString text;
    explicit Drawn(const MDReportGroup& group, int width = 700)
    {
        // Each group starts with a new allowance, so links appended for one group are not counted
        // against another.
        LinkAllowance links;
        MDReportView::append(flow, group, 0, 0, Appearance::Light, 1, links);
        // Laid out before the flow is used: the segments' rectangles, which the footer test
        // compares, depend on this width.
        flow.layout(width);
        text = flow.text(flow.start(), flow.end());
    }
};

} // namespace

class TestMDReportView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::registerBundled();
        // A data: address carries its content within itself, so asking for a site's icon needs no
        // network, and this content is not an image.
        SiteFaviconSource::setServiceTemplate(QUrl(QStringLiteral("data:,none")));
    }

    void items_data()
    {
        QTest::addColumn<MDReportGroup>("group");
        QTest::addColumn<QString>("text");
        const MDReportItem titled{QStringLiteral("Title"), QStringLiteral("Body."), {}};
        QTest::newRow("numbered from start") << MDReportGroup{MDReportListKind::orderedFrom(3), {titled, titled}}
                                             << "3. Title\nBody.\n4. Title\nBody.";
        QTest::newRow("numbered past nine") << MDReportGroup{MDReportListKind::orderedFrom(9), {titled, titled}}
                                            << "9. Title\nBody.\n10. Title\nBody.";
        QTest::newRow("bullets") << MDReportGroup{MDReportListKind::bullet(), {titled, titled}}
                                 << "• Title\nBody.\n• Title\nBody.";
        QTest::newRow("no title starts with the body")
            << MDReportGroup{MDReportListKind::orderedFrom(1), {{QString(), QStringLiteral("Only body."), {}}}}
            << "1. Only body.";
        QTest::newRow("nothing but the marker: no text to copy")
            << MDReportGroup{MDReportListKind::orderedFrom(7), {{}}} << "";
        // The blank line between the two paragraphs leaves no empty line in the copy: the title
        // and the four body lines come out as five lines in a row.
        QTest::newRow("paragraphs and hard lines")
            << MDReportGroup{MDReportListKind::bullet(),
                             {{QStringLiteral("T"), QStringLiteral("One.\nTwo\n\nthree\nfour"), {}}}}
            << "• T\nOne.\nTwo\nthree\nfour"; // one hard line keeps its own break
        QTest::newRow("one source") << MDReportGroup{MDReportListKind::bullet(),
                                                     {{QStringLiteral("T"), {}, {source(QStringLiteral("Annual report"))}}}}
                                    << "• T\nИсточник: Annual report";
        // The word before the sources is singular for one and plural for two, and the labels are
        // joined by " · ". The address of A is not part of the copied text.
        QTest::newRow("two sources")
            << MDReportGroup{MDReportListKind::bullet(),
                             {{QStringLiteral("T"), {},
                               {source(QStringLiteral("A"), QStringLiteral("https://a.example/x")),
                                source(QStringLiteral("B"))}}}}
            << "• T\nИсточники: A · B";
    }
    void items()
    {
        QFETCH(MDReportGroup, group);
        QFETCH(QString, text);
        QCOMPARE(Drawn(group).text, text);
    }

    // An item's title and body lines are one document: each line stands where it stood as a
    // text of its own, its `spaceAbove` below the last line of the one above, and the whole is
    // as tall as the texts and the spaces between them.
    void stackPlacesParagraphsAsSeparateTexts_data()
    {
        QTest::addColumn<QList<MarkdownFlow::InlineParagraph>>("paragraphs");
        InlineStyle title;
        title.size = 14.5;
        title.weight = QFont::DemiBold;
        title.tracking = -0.2;
        InlineStyle body;
        body.tracking = -0.15;
        // Has to be longer than one line at the test's width of 300, with several fonts in it, so
        // that wrapping and mixed line heights are compared too.
        const QString wrapping = QStringLiteral("A body line long enough to wrap over a few lines at this width, "
                                                "with **bold**, `code` and *emphasis* in it.");
        QTest::newRow("title and a body line")
            << QList<MarkdownFlow::InlineParagraph>{{QStringLiteral("**Vendor** title"), title, 3, 0},
                                                    {QStringLiteral("Body."), body, 7, 11}};
        QTest::newRow("hard lines and paragraphs, wrapped")
            << QList<MarkdownFlow::InlineParagraph>{{QStringLiteral("Title"), title, 3, 0},
                                                    {wrapping, body, 7, 11},
                                                    {QStringLiteral("Next hard line."), body, 7, 12},
                                                    {wrapping, body, 7, 16}};
        QTest::newRow("body only") << QList<MarkdownFlow::InlineParagraph>{{wrapping, body, 7, 0},
                                                                           {QStringLiteral("Second."), body, 7, 12}};
    }
    void stackPlacesParagraphsAsSeparateTexts()
    {
        QFETCH(QList<MarkdownFlow::InlineParagraph>, paragraphs);
        constexpr int width = 300;
        const auto stack = MarkdownFlow::stackDocument(paragraphs);
        stack->setTextWidth(width);
        // One block for each paragraph, which lets the loop below step through blocks and
        // paragraphs together.
        QCOMPARE(stack->blockCount(), paragraphs.size());
        qreal expectedTop = 0;
        QTextBlock block = stack->begin();
        for (const MarkdownFlow::InlineParagraph& paragraph : paragraphs) {
            // expectedTop walks down the stack: it adds the space above a paragraph, is compared
            // with the block's top, and then grows by the height the same paragraph has as a
            // document of its own.
            expectedTop += paragraph.spaceAbove;
            QCOMPARE(stack->documentLayout()->blockBoundingRect(block).top(), expectedTop);
            const auto alone = MarkdownFlow::inlineDocument(paragraph.markdown, paragraph.style, paragraph.lineSpacing);
            // The same width as the stack, since another width would wrap the text differently and
            // make both heights and line counts incomparable.
            alone->setTextWidth(width);
            // Has to come before the line counts are compared: a block has no lines until its
            // document has been laid out.
            const qreal height = MarkdownFlow::documentHeight(*alone, paragraph.lineSpacing); // lays it out
            QCOMPARE(block.layout()->lineCount(), alone->begin().layout()->lineCount());
            expectedTop += height;
            block = block.next();
        }
        // After the last turn expectedTop is the bottom of the last paragraph. The stack is
        // measured with that paragraph's line spacing, just as the paragraph alone was.
        QCOMPARE(MarkdownFlow::documentHeight(*stack, paragraphs.last().lineSpacing), expectedTop);
    }

    // Ten sources stay on the one line of the footer.
    void footerNeverWraps()
    {
        QList<MDReportSource> one{source(QStringLiteral("Source 0"), QStringLiteral("https://s0.example/"))};
        QList<MDReportSource> ten;
        for (int i = 0; i < 10; ++i)
            ten.append(source(QStringLiteral("Source %1").arg(i), QStringLiteral("https://s%1.example/").arg(i)));
        const Drawn short_({MDReportListKind::bullet(), {{{}, {}, one}}}, 300);
        const Drawn long_({MDReportListKind::bullet(), {{{}, {}, ten}}}, 300);
        // The footer is the last segment of the flow. Ten sources at a width of 300 must make it
        // no taller than one source does, and the copied text must still end with the last labels.
        QCOMPARE(long_.flow.segments().back().rect.height(), short_.flow.segments().back().rect.height());
        QVERIFY(long_.text.endsWith(QStringLiteral("Source 8 · Source 9")));
    }

    // A source link's address is the full address, not its label; one without is no link.
    void sourceLinks()
    {
        const QString address = QStringLiteral("https://www.example.com/report/2024?page=2");
        const Drawn drawn({MDReportListKind::bullet(), {{{}, {}, {source(QStringLiteral("Report"), address),
                                                                  source(QStringLiteral("Plain"))}}}});
        const MarkdownFlow::Segment& footer = drawn.flow.segments().back();
        QStringList anchors;
        for (QTextBlock block = footer.doc->begin(); block.isValid(); block = block.next()) {
            // A fragment is a run of one character format, so a linked label and a plain one come
            // out as separate entries of the form "text=address".
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                anchors.append(it.fragment().text() + u'=' + (format.isAnchor() ? format.anchorHref() : QString()));
            }
        }
        QVERIFY2(anchors.contains(QStringLiteral("Report=") + address), qPrintable(anchors.join(u'|')));
        QVERIFY2(anchors.contains(QStringLiteral("Plain=")), qPrintable(anchors.join(u'|')));
    }

    // Clicking a source in a report opens its address through the one route.
    void sourceClickOpens()
    {
        QList<QUrl> handed;
        // The opener is global and this one holds a reference to a local list, so it is replaced
        // with an empty one before the function ends.
        AddressOpener::setOpener([&](const QUrl& url) { handed.append(url); });
        MarkdownText view(QStringLiteral("- **A** — a\n\nSource: [Report](https://r.example/x)"),
                          MarkdownPresentationStyle::report);
        // Sized to the height the view asks for at this width, so that the footer lies inside it
        // and can be clicked.
        view.resize(500, view.heightForWidth(500));
        view.show();
        std::optional<QPoint> link;
        // Where the link lies depends on font metrics, so it is searched for: every second pixel,
        // row by row from the top, until a point has an anchor. The `!link` in both conditions
        // ends the two loops at the first hit.
        for (int y = 1; y < view.height() && !link; y += 2) {
            for (int x = 1; x < view.width() && !link; x += 2) {
                if (!view.anchorAt({x, y}).isEmpty())
                    link = QPoint(x, y);
            }
        }
        QVERIFY(link);
        QCOMPARE(view.anchorAt(*link), QStringLiteral("https://r.example/x"));
        QTest::mouseClick(&view, Qt::LeftButton, {}, *link);
        // Comparing the whole list also shows that one click opens the address once.
        QCOMPARE(handed, QList<QUrl>{QUrl(QStringLiteral("https://r.example/x"))});
        AddressOpener::setOpener({});
    }
};

QTEST_MAIN(TestMDReportView)
#include "tst_MDReportView.moc"
