/*
 * Checks how InlineDecoration turns a piece of inline Markdown into shown text and the format
 * ranges over it. A typical test fills an InlineStyle, passes it with the Markdown to
 * InlineDecoration::text, and reads the returned text, ranges and plain links, in places after
 * inserting them into a QTextDocument. The decoration cache is shared by the whole process, so it
 * is emptied before each test and cachedCount() can be compared with exact numbers. The favicon
 * test also installs a global image store and service address, which it takes back at its end.
 */
#include "Views/Widgets/AppFonts.h"
#include "Views/Markdown/InlineDecoration.h"
#include "ViewModels/Media/InlineFavicon.h"
#include "Views/Markdown/InlineFaviconObject.h"
#include "Models/Markdown/InlineMarkdown.h"
#include "Services/Media/RemoteImageStore.h"
#include "ViewModels/Media/SiteFaviconSource.h"

#include "PngBytes.h"
#include "TestSupport.h"

#include <QPainter>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Sets size and weight alone and leaves the other fields at their defaults. A test that looks at
// colours, tracking, scale or link limits sets those on the returned value.
InlineStyle style(qreal size, QFont::Weight weight)
{
    InlineStyle s;
    s.size = size;
    s.weight = weight;
    return s;
}

// Each stretch as "text=family points weight[ italic]".
QString describeFonts(const DecoratedInline& out)
{
    QStringList parts;
    // Ranges are joined in their stored order, so an expected string also fixes where the text is
    // split: "**Total** due" must give two ranges, and the second keeps its leading space, as in
    // "Total=Inter 15 500| due=Inter 15 400".
    for (const auto& range : out.formats) {
        const QFont font = range.format.font();
        parts.append(out.text.sliced(range.start, range.length) + u'=' + font.family() + u' ' +
                     QString::number(AppFonts::pointsOf(font)) + u' ' + QString::number(font.weight()) +
                     (font.italic() ? QStringLiteral(" italic") : QString()));
    }
    return parts.join(u'|');
}

// The format of the stretch that shows exactly `text`.
QTextCharFormat formatOf(const DecoratedInline& out, const QString& text)
{
    // The first range with this text wins, so a caller should ask for a stretch that occurs once.
    // The match is on the whole stretch, spaces included: " for " is found, "for" is not.
    for (const auto& range : out.formats) {
        if (out.text.sliced(range.start, range.length) == text)
            return range.format;
    }
    // An empty format comes back when nothing matches. A check such as !isAnchor() holds for that
    // one too, so this warning is what tells a missing stretch from a plain one.
    qWarning() << "no stretch" << text << "in" << out.text;
    return {};
}

} // namespace

// QTest runs the private slots in the order of declaration. A slot whose name ends in _data
// supplies the rows for the slot of the same name without it, and a failed QCOMPARE or QVERIFY
// leaves its function at once.
class TestInlineDecoration : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::registerBundled(); }
    // Runs before every test function and again before every data row, so entries made by one case
    // neither serve nor count in the next.
    void init() { InlineDecoration::clearCache(); }

    void fonts_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("fonts");
        // Bold is relative to the base weight: over 400 it becomes 500, while a base of 600 is
        // already heavier and stays as it is in the next row.
        QTest::newRow("bold over regular is medium") << "**Total** due" << 15.0 << int(QFont::Normal)
                                                     << "Total=Inter 15 500| due=Inter 15 400";
        QTest::newRow("bold over semibold stays semibold") << "**Total**" << 13.0 << int(QFont::DemiBold)
                                                           << "Total=Inter 13 600";
        QTest::newRow("triple marks: bold and slanted") << "***both***" << 15.0 << int(QFont::Normal)
                                                        << "both=Inter 15 500 italic";
        QTest::newRow("emphasis keeps the base weight") << "*soft*" << 18.0 << int(QFont::DemiBold)
                                                        << "soft=Inter 18 600 italic";
        // The link takes weight 400 even inside bold marks and over a 600 base. The space between
        // the two links belongs to neither, so it is a stretch of its own in the base font.
        QTest::newRow("a link is slanted and regular, bold or not")
            << "[**site**](https://x.com) [b](https://y.com)" << 18.0 << int(QFont::DemiBold)
            << "site=Inter 18 400 italic| =Inter 18 600|b=Inter 18 400 italic";
        // At a base size of 15 code is set at 13.5, and bold marks around it still raise its
        // weight from 400 to 500. The space between the two code spans returns to the text face at
        // full size.
        QTest::newRow("code in the mono face") << "`code` **`bold`**" << 15.0 << int(QFont::Normal)
                                               << "code=JetBrains Mono 13.5 400| =Inter 15 400|bold=JetBrains Mono 13.5 500";
    }
    void fonts()
    {
        QFETCH(QString, markdown);
        QFETCH(double, size);
        QFETCH(int, weight);
        QFETCH(QString, fonts);
        QCOMPARE(describeFonts(InlineDecoration::text(markdown, style(size, QFont::Weight(weight)))), fonts);
    }

    // One text drawn as a 13-point semibold table header, an 18-point semibold heading and a
    // 15-point paragraph: each gets bold of its own size and weight, whichever came first.
    void boldFollowsEachCallersSizeAndWeight()
    {
        const QString text = QStringLiteral("**Total** cost");
        // The same text is asked for three times with nothing cleared in between. A cache keyed by
        // the text alone would hand the 13-point font of this first call to the heading and the
        // paragraph as well.
        const QFont header = formatOf(InlineDecoration::text(text, style(13, QFont::DemiBold)), "Total").font();
        const QFont heading = formatOf(InlineDecoration::text(text, style(18, QFont::DemiBold)), "Total").font();
        const QFont body = formatOf(InlineDecoration::text(text, style(15, QFont::Normal)), "Total").font();
        QCOMPARE(AppFonts::pointsOf(header), 13.0);
        QCOMPARE(AppFonts::pointsOf(heading), 18.0);
        QCOMPARE(heading.weight(), QFont::DemiBold);
        QCOMPARE(AppFonts::pointsOf(body), 15.0);
        QCOMPARE(body.weight(), QFont::Medium);
        // One entry for each pair of size and weight: 13 with 600, 18 with 600 and 15 with 400.
        QCOMPARE(InlineDecoration::cachedCount(), 3);

        // Tracking, colours and scale are the call's own: the entry is shared.
        InlineStyle other = style(13, QFont::DemiBold);
        other.tracking = -0.5;
        other.linkColor = Theme::textSecondary;
        other.scale = 2;
        other.appearance = Appearance::Dark;
        // Size and weight equal those of the first call, so its entry is used again and the count
        // stays at 3. The new tracking must nevertheless show in the result, which means it is
        // applied after the lookup.
        const QFont tracked = formatOf(InlineDecoration::text(text, other), " cost").font();
        QCOMPARE(tracked.letterSpacing(), -0.5);
        // The type matters as much as the value: QFont can also read letter spacing as a
        // percentage, and -0.5 is meant as a distance.
        QCOMPARE(tracked.letterSpacingType(), QFont::AbsoluteSpacing);
        QCOMPARE(InlineDecoration::cachedCount(), 3);
    }

    void linksAndMentions()
    {
        const QString markdown = QStringLiteral("[Docs](https://example.com/d) for @maria");
        InlineStyle s = style(15, QFont::Normal);
        s.linkColor = Theme::textSecondary;
        s.textColor = Theme::textPrimary;
        s.appearance = Appearance::Dark;
        // Gives three stretches to look up: the link "Docs", the text " for " and the mention
        // "@maria".
        const DecoratedInline out = InlineDecoration::text(markdown, s);
        QCOMPARE(out.text, QStringLiteral("Docs for @maria"));

        const QTextCharFormat link = formatOf(out, "Docs");
        QVERIFY(link.isAnchor());
        QCOMPARE(link.anchorHref(), QStringLiteral("https://example.com/d"));
        QCOMPARE(link.underlineStyle(), QTextCharFormat::NoUnderline);
        QCOMPARE(link.foreground().color(), Theme::textSecondary.resolve(Appearance::Dark));
        QCOMPARE(formatOf(out, " for ").foreground().color(), Theme::textPrimary.resolve(Appearance::Dark));
        QVERIFY(!formatOf(out, " for ").isAnchor());
        // A mention has the theme's own link colour. The style's linkColor, here textSecondary,
        // reaches the Markdown link but not the mention.
        QCOMPARE(formatOf(out, "@maria").foreground().color(), Theme::link.resolve(Appearance::Dark));

        // Without a link colour a link keeps the text's colour; without either, no colour is set.
        s.linkColor.reset();
        QCOMPARE(formatOf(InlineDecoration::text(markdown, s), "Docs").foreground().color(),
                 Theme::textPrimary.resolve(Appearance::Dark));
        s.textColor.reset();
        // Asked through the property because foreground().color() returns black even when no brush
        // was ever set, which would look like a chosen colour.
        QVERIFY(!formatOf(InlineDecoration::text(markdown, s), "Docs").hasProperty(QTextFormat::ForegroundBrush));

        // A text without links looks the same whatever the link colour.
        s.textColor = Theme::textPrimary;
        // The link colour was reset above, so this call has none and the next one has danger. With
        // no link in the text the two results must be equal.
        const DecoratedInline plain = InlineDecoration::text(QStringLiteral("**no** links"), s);
        s.linkColor = Theme::danger;
        const DecoratedInline tinted = InlineDecoration::text(QStringLiteral("**no** links"), s);
        QCOMPARE(tinted.text, plain.text);
        // Equal sizes are established first, so the index in the loop below is valid for both
        // lists.
        QCOMPARE(tinted.formats.size(), plain.formats.size());
        for (qsizetype i = 0; i < plain.formats.size(); ++i)
            QCOMPARE(tinted.formats[i].format, plain.formats[i].format);
    }

    // Runs drawn alike share their format; what differs between them stays each one's own:
    // every link its address, every call its colour and tracking, code no tracking at all.
    void runsDrawnAlikeKeepWhatIsTheirOwn()
    {
        const QString markdown = QStringLiteral("[One](https://one.example/a) `code` [Two](https://two.example/b) end");
        InlineStyle light = style(15, QFont::Normal);
        light.tracking = -0.25;
        light.textColor = Theme::textPrimary;
        light.linkColor = Theme::accent;
        InlineStyle dark = light;
        dark.appearance = Appearance::Dark;
        dark.tracking = -0.5;
        // Light is drawn again after dark: if the dark call left its colours or its -0.5 tracking
        // in anything the runs share, the third turn would show it.
        for (const InlineStyle& drawn : {light, dark, light}) {
            const DecoratedInline out = InlineDecoration::text(markdown, drawn);
            const QTextCharFormat one = formatOf(out, "One");
            const QTextCharFormat two = formatOf(out, "Two");
            // The two links look the same and differ in address alone, so a shared format must
            // still be given each link's own address.
            QCOMPARE(one.anchorHref(), QStringLiteral("https://one.example/a"));
            QCOMPARE(two.anchorHref(), QStringLiteral("https://two.example/b"));
            QCOMPARE(one.foreground().color(), Theme::accent.resolve(drawn.appearance));
            QCOMPARE(formatOf(out, " end").foreground().color(), Theme::textPrimary.resolve(drawn.appearance));
            QCOMPARE(formatOf(out, " end").font().letterSpacing(), drawn.tracking);
            QVERIFY(!formatOf(out, " end").isAnchor());
            // Code stays at 0 although the style asks for -0.25 or -0.5 and the text around it
            // follows the style.
            QCOMPARE(formatOf(out, "code").font().letterSpacing(), 0.0);
        }
    }

    // Past the links a style decorates, links are drawn as the text around them (no anchor,
    // no slant, in one range with that text so that they are laid out as one run) and listed
    // with their places, so that a view can still open them.
    void linksPastTheDecoratedOnesReadAsText_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<int>("links");
        QTest::addColumn<int>("decorated");
        QTest::addColumn<QStringList>("anchors");    // the decorated links' texts
        QTest::addColumn<QStringList>("plainLinks"); // "text=address" of the others
        const QString three = QStringLiteral("[a](https://a.example/) then [b](https://b.example/) and [c](https://c.example/).");
        QTest::newRow("none decorated") << three << 3 << 0 << QStringList()
                                        << QStringList{"a=https://a.example/", "b=https://b.example/", "c=https://c.example/"};
        QTest::newRow("the first one") << three << 3 << 1 << QStringList{"a"}
                                       << QStringList{"b=https://b.example/", "c=https://c.example/"};
        QTest::newRow("all of them") << three << 3 << 3 << QStringList{"a", "b", "c"} << QStringList();
        // A bare address is its own link text, so the undecorated one is listed with the same
        // string on both sides of the "=".
        QTest::newRow("a bare address") << QStringLiteral("see https://a.example/x and https://b.example/y") << 2 << 1
                                        << QStringList{"https://a.example/x"}
                                        << QStringList{"https://b.example/y=https://b.example/y"};
        // A link whose text changes style is one link, decorated or not as a whole.
        QTest::newRow("a link of two styles")
            << QStringLiteral("[**bold** rest](https://a.example/) [**x** y](https://b.example/)") << 2 << 1
            << QStringList{"bold", " rest"} << QStringList{"x y=https://b.example/"};
    }
    void linksPastTheDecoratedOnesReadAsText()
    {
        QFETCH(QString, markdown);
        QFETCH(int, links);
        QFETCH(int, decorated);
        QFETCH(QStringList, anchors);
        QFETCH(QStringList, plainLinks);
        InlineStyle s = style(15, QFont::Normal);
        s.textColor = Theme::textPrimary;
        s.linkColor = Theme::accent;
        // Drawn with the default limit as a reference: the limit may change the formats but not a
        // character of the text.
        const DecoratedInline all = InlineDecoration::text(markdown, s);
        s.decoratedLinks = decorated;
        const DecoratedInline out = InlineDecoration::text(markdown, s);
        QCOMPARE(out.text, all.text);
        // The count covers every link in the text whatever the limit: in the first row
        // decoratedLinks is 0 and the count is still 3.
        QCOMPARE(InlineDecoration::linkCount(markdown, s), links);

        // Collected by range, not by link, so a decorated link of two styles appears here as two
        // entries, "bold" and " rest".
        QStringList shownAnchors;
        for (const auto& range : out.formats)
            if (range.format.isAnchor())
                shownAnchors.append(out.text.sliced(range.start, range.length));
        QCOMPARE(shownAnchors, anchors);

        QStringList shownPlain;
        // Collected by link: the second link of the last row is drawn in two ranges but listed
        // once, as "x y".
        for (const DecoratedInline::Link& link : out.plainLinks) {
            shownPlain.append(out.text.sliced(link.start, link.length) + u'=' + link.address.toString());
            // Drawn as text; a link of one style lies in one range with the text around it.
            QList<QTextLayout::FormatRange> over;
            // Finds the ranges that overlap the link. Both are spans without their end position,
            // so two spans overlap when each starts before the other ends, and spans that merely
            // touch do not count.
            for (const auto& range : out.formats)
                if (range.start < link.start + link.length && link.start < range.start + range.length)
                    over.append(range);
            for (const auto& range : std::as_const(over)) {
                QVERIFY(!range.format.isAnchor());
                QCOMPARE(range.format.foreground().color(), Theme::textPrimary.resolve(Appearance::Light));
            }
            // A single range over the link has to reach past it on at least one side. With nothing
            // decorated, "a then b and c." is one range from 0 to 15 and the link "b" is 7 to 8
            // inside it. A link of two styles has more than one range and is not held to this.
            if (over.size() == 1)
                QVERIFY(over[0].start < link.start || link.start + link.length < over[0].start + over[0].length);
        }
        QCOMPARE(shownPlain, plainLinks);
    }

    // The run is one paragraph of text: line breaks are line separators, and nothing in it
    // is read as markup or as the document's own structure.
    void textStaysText()
    {
        // U+FFFC is the character Qt puts where a document holds an inline object, and U+2029 is
        // its paragraph separator. Left as they are, the first would pose as an object and the
        // second would start a new block.
        const QString markdown = QStringLiteral("one\ntwo <b>three</b> <img src=x>\r\nfour") + QChar(0xFFFC) + QChar(0x2029) +
                                 QStringLiteral("five");
        const DecoratedInline out = InlineDecoration::text(markdown, style(15, QFont::Normal));
        // "\n", "\r\n" and U+2029 each become one line separator, and U+FFFC becomes the
        // replacement character U+FFFD.
        QCOMPARE(out.text, QStringLiteral("one\u2028two <b>three</b> <img src=x>\u2028four\ufffd\u2028five"));

        QTextDocument document;
        QTextCursor cursor(&document);
        out.insertInto(cursor);
        QCOMPARE(document.blockCount(), 1);
        // The separators return as "\n" in copied text. The next check asks the same of
        // plainText(), so copying from the document and from the decoration agree.
        QCOMPARE(DecoratedInline::copyableText(document.toPlainText()),
                 QStringLiteral("one\ntwo <b>three</b> <img src=x>\nfour\ufffd\nfive"));
        QCOMPARE(out.plainText(), DecoratedInline::copyableText(document.toPlainText()));
        QCOMPARE(document.allFormats().size() > 0, true);
        QVERIFY(document.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("x"))).isNull());
    }

    // A link shows its site's icon once the icon is loaded: one in front of each link, none
    // between two runs of the same link.
    void faviconsInFrontOfLinks()
    {
        LoopbackFixture fixture;
        const QByteArray red = pngBytes(Qt::red);
        fixture.server.handle("GET", "/favicons", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(red.toStdString(), "image/png");
        });
        RemoteImageStore store(fixture.client->network());
        InlineFavicon::setStore(&store);
        // The template has no place for a host, so both sites in the text get the same red image
        // from the local server.
        SiteFaviconSource::setServiceTemplate(QUrl(fixture.baseURL().toString() + QStringLiteral("/favicons")));

        const QString markdown =
            QStringLiteral("[a **b**](https://example.com/x) and [c](https://example.com/x) then [d](https://other.example/)");
        InlineStyle s = style(15, QFont::Normal);
        s.scale = 2;
        QCOMPARE(InlineDecoration::text(markdown, s).text, QStringLiteral("a b and c then d"));
        QVERIFY(fixture.server.requests("GET", "/favicons").empty()); // drawing never fetches

        // Loads the icons at the scale the style draws with and waits for the task, so that the
        // next call to text() finds them.
        QVERIFY(runTask(InlineFavicon::warm(InlineFavicon::hosts(InlineMarkdown::webAddresses(markdown)), s.scale)));
        const DecoratedInline out = InlineDecoration::text(markdown, s);
        // Three links give three object characters. The first link has the runs "a " and "b" and
        // still gets one. The same text and style were drawn before the icons were there, so that
        // earlier result must not be returned again.
        QCOMPARE(out.text, QStringLiteral("\ufffca b and \ufffcc then \ufffcd"));
        QCOMPARE(out.plainText(), QStringLiteral("a b and c then d"));
        // The text begins with a link, so the first range is the one over its icon's object
        // character.
        const QTextCharFormat icon = out.formats.first().format;
        QCOMPARE(icon.objectType(), InlineFaviconObject::objectType);
        QCOMPARE(InlineFaviconObject::icon(icon).deviceIndependentSize(), QSizeF(13, 13));
        QVERIFY(!icon.isAnchor());

        // Drawn: the icon's red square at the start of the line, the text after it.
        QTextDocument document;
        // Removes the document's default margin, so the line and its icon begin at the left edge
        // of the canvas.
        document.setDocumentMargin(0);
        QTextCursor cursor(&document);
        out.insertInto(cursor);
        QImage canvas(400, 40, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        {
            // The inner scope ends the painter before the pixels are read.
            QPainter painter(&canvas);
            document.drawContents(&painter);
        }
        int redColumns = 0;
        // A column counts when any of its pixels is exactly red. The first 20 columns hold the
        // icon and the start of the text, which is not red, so the sum is the icon's width: 13
        // columns for 13 points on a canvas of ratio 1.
        for (int x = 0; x < 20; ++x) {
            bool red = false;
            for (int y = 0; y < canvas.height(); ++y)
                red = red || QColor(canvas.pixel(x, y)) == QColor(Qt::red);
            redColumns += red ? 1 : 0;
        }
        QCOMPARE(redColumns, 13);
        QCOMPARE(DecoratedInline::copyableText(document.toPlainText()), QStringLiteral("a b and c then d"));

        // The store is a local of this function, so the global pointer to it is cleared before the
        // store goes out of scope, and later drawing does not reach it.
        InlineFavicon::setStore(nullptr);
        SiteFaviconSource::setServiceTemplate(QUrl());
    }
};

// QTEST_MAIN sets up a graphical application, which fonts and painting need. The moc output is
// included below because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestInlineDecoration)
#include "tst_InlineDecoration.moc"
