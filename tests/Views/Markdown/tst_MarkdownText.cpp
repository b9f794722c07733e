#include "Models/Markdown/MarkdownDisplayBudget.h"
#include "Models/Markdown/MarkdownRenderCache.h"
#include "Services/Media/RemoteImageStore.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Media/InlineFavicon.h"
#include "ViewModels/Media/SiteFaviconSource.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Markdown/MarkdownText.h"
#include "Views/Media/SiteFaviconIcon.h"
#include "Views/Widgets/Theme.h"

#include "StandInFixture.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The first point of the view over a link to `address` (scanning its area); none when the
// view shows no such link.
std::optional<QPoint> linkPoint(const MarkdownText& view, const QString& address = {})
{
    // (From 1: QTest clicks the middle of a widget when given the point 0, 0.)
    for (int y = 1; y < view.height(); y += 3) {
        for (int x = 1; x < view.width(); x += 3) {
            const QString anchor = view.anchorAt({x, y});
            if (!anchor.isEmpty() && (address.isEmpty() || anchor == address))
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

// A shown view of the text at the width, as tall as it asks to be.
std::unique_ptr<MarkdownText> shown(const QString& text, int width = 420,
                                    MarkdownPresentationStyle style = MarkdownPresentationStyle::plain)
{
    auto view = std::make_unique<MarkdownText>(text, style);
    view->resize(width, view->heightForWidth(width));
    view->show();
    return view;
}


// A device that draws nothing and counts the runs of text drawn on it, with where each
// run's baseline starts and its font.
class TextRunCounter : public QPaintDevice {
public:
    struct Run {
        QString text;
        QPointF origin;
        QFont font;
        qreal right() const { return origin.x() + QFontMetricsF(font).horizontalAdvance(text); }
    };
    explicit TextRunCounter(QSize size) : m_size(size) {}
    int runs() const { return m_engine.runs; }
    const QStringList& texts() const { return m_engine.texts; }
    const QList<Run>& drawn() const { return m_engine.drawn; }
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    struct Engine : QPaintEngine {
        int runs = 0;
        QStringList texts;
        QList<Run> drawn;
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF& origin, const QTextItem& item) override
        {
            ++runs;
            texts.append(item.text());
            drawn.append({item.text(), state->transform().map(origin), item.font()});
        }
        Type type() const override { return User; }
    };
    QSize m_size;
    mutable Engine m_engine;
};

} // namespace

class TestMarkdownText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::registerBundled();
        // No favicon service: views here fetch nothing unless a test provides one.
        SiteFaviconSource::setServiceTemplate(QUrl(QStringLiteral("data:,none")));
    }
    void cleanup() { AddressOpener::setOpener({}); }

    void hardLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("soft wrap joined") << "first half\ncontinued here" << QStringList{"first half continued here"};
        QTest::newRow("full stop ends a line") << "Done.\nnext" << QStringList{"Done.", "next"};
        QTest::newRow("capital starts a line") << "Note\nUpper" << QStringList{"Note", "Upper"};
        QTest::newRow("colon line glued on") << "Total\n: 5" << QStringList{"Total: 5"};
        QTest::newRow("ellipsis ends a line") << "wait…\nthen" << QStringList{"wait…", "then"};
        QTest::newRow("blank lines dropped") << "a.\n\n  \nb" << QStringList{"a.", "b"};
        QTest::newRow("only blanks: the text itself") << "  \n \n" << QStringList{"  \n \n"};
        QTest::newRow("Cyrillic lower case joins") << "первая\nвторая" << QStringList{"первая вторая"};
        QTest::newRow("uncased letter does not join") << "第一\n第二" << QStringList{"第一", "第二"};
        QTest::newRow("lines trimmed") << "  Intro:\n\tfirst half \n continued" << QStringList{"Intro:", "first half continued"};
    }
    void hardLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(MarkdownText::hardLines(text), lines);
        QCOMPARE(MarkdownText::hardLines(text), lines); // from the cache
    }

    void leads_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("label");
        QTest::addColumn<bool>("emoji");
        QTest::newRow("label") << "Price: 5 USD" << true << false;
        QTest::newRow("bold label") << "**Price:** 5 USD" << true << false;
        QTest::newRow("no space after the colon") << "Price:5" << false << false;
        QTest::newRow("dash, no colon") << "Costs — high" << false << false;
        QTest::newRow("48 characters before the colon") << QString(48, u'a') + ": x" << true << false;
        QTest::newRow("49 characters before the colon") << QString(49, u'a') + ": x" << false << false;
        QTest::newRow("Cyrillic label") << "Цена: 5" << true << false;
        QTest::newRow("emoji") << "🔥 Hot lead" << false << true;
        QTest::newRow("emoji in bold") << "**🔥 Hot lead**" << false << true;
        QTest::newRow("digit is no emoji") << "1 item" << false << false;
    }
    void leads()
    {
        QFETCH(QString, item);
        QFETCH(bool, label);
        QFETCH(bool, emoji);
        QCOMPARE(MarkdownText::isLabelLead(item), label);
        QCOMPARE(MarkdownText::hasEmojiLead(item), emoji);
    }

    void bodyParagraphs()
    {
        QCOMPARE(MarkdownText::bodyParagraphs(QStringLiteral("\n a \n\n\n\nb\n\n  ")), (QStringList{"a", "b"}));
        QCOMPARE(MarkdownText::bodyParagraphs(QStringLiteral(" \n\n ")), QStringList());
    }

    void blockTopInset_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<bool>("readableProse");
        QTest::addColumn<QList<int>>("insets");
        QTest::newRow("heading first, paragraph after it") << "# T\n\nText" << false << QList<int>{0, 14};
        QTest::newRow("paragraph after paragraph") << "A\n\nB" << false << QList<int>{0, 18};
        QTest::newRow("readable prose") << "A\n\nB" << true << QList<int>{0, 30};
        QTest::newRow("heading later") << "A\n\n## B" << false << QList<int>{0, 28};
        QTest::newRow("list after heading and paragraph") << "# T\n\n- a\n\nP\n\n- b" << false
                                                          << QList<int>{0, 16, 18, 11};
        QTest::newRow("code, quote, rule") << "P\n\n```\nx\n```\n\n> q\n\n---" << false << QList<int>{0, 11, 11, 12};
    }
    void blockTopInset()
    {
        QFETCH(QString, markdown);
        QFETCH(bool, readableProse);
        QFETCH(QList<int>, insets);
        const auto blocks = MarkdownRenderCache::defaultParser()(markdown, MarkdownPresentationStyle::plain, false, std::nullopt);
        QList<int> got;
        for (qsizetype i = 0; i < blocks.size(); ++i)
            got.append(MarkdownText::blockTopInset(blocks[i], i > 0 ? &blocks[i - 1] : nullptr, readableProse));
        QCOMPARE(got, insets);
    }

    // What the user gets by selecting everything and copying: the text as drawn, with the
    // lines joined as drawn, the list markers and numbers, and no Markdown marks.
    void copiedText_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("copied");
        QTest::newRow("one hard line keeps its break") << "first half\ncontinued here" << "first half\ncontinued here";
        QTest::newRow("two hard lines") << "Intro:\nfirst half\ncontinued here" << "Intro:\nfirst half continued here";
        QTest::newRow("numbers from start") << "3. a\n4. b\n5. c" << "3. a\n4. b\n5. c";
        QTest::newRow("numbers past nine") << "9. a\n10. b\n11. c" << "9. a\n10. b\n11. c";
        QTest::newRow("bullets; a label lead has none") << "- Price: 5 USD\n- Price:5\n- **bold** item"
                                                        << "Price: 5 USD\n• Price:5\n• bold item";
        QTest::newRow("two-line item") << "- **First** one\n  Second line." << "• First one\nSecond line.";
        QTest::newRow("blocks a blank line apart") << "# Title\n\nBody *text* with `code`."
                                                   << "Title\n\nBody text with code.";
        QTest::newRow("code verbatim") << "```\nlet **x** = 1\n```" << "let **x** = 1";
        QTest::newRow("quote lines") << "> Done.\n> next one" << "Done.\nnext one";
        QTest::newRow("table as rows of cells") << "| a | b |\n|---|---|\n| 1 | 2 |" << "a\tb\n1\t2";
    }
    void copiedText()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, copied);
        auto view = shown(markdown);
        view->setFocus();
        QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), copied);
    }

    // Dragging across a paragraph selects what lies under the pointer; the copy is plain
    // text even across a link (its favicon and line breaks never leak as U+FFFC / U+2028).
    void dragSelectionCopiesPlainText()
    {
        StandInFixture fixture(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        RemoteImageStore store(fixture.client->network());
        InlineFavicon::setStore(&store);
        SiteFaviconSource::setServiceTemplate(QUrl(fixture.baseURL().toString() + QStringLiteral("/favicons")));
        const auto restore = qScopeGuard([] {
            InlineFavicon::setStore(nullptr);
            SiteFaviconSource::setServiceTemplate(QUrl(QStringLiteral("data:,none")));
        });

        auto view = shown(QStringLiteral("See [the site](https://example.com/a) today\nand tomorrow"), 600);
        // The favicon arrives and the text is built again, from the same blocks.
        QTRY_COMPARE(view->faviconTick(), 1);
        view->resize(600, view->heightForWidth(600));

        const QPoint from(1, 8);
        const QPoint to(view->width() - 1, view->height() - 2);
        QTest::mousePress(view.get(), Qt::LeftButton, {}, from);
        QTest::mouseMove(view.get(), to);
        QTest::mouseRelease(view.get(), Qt::LeftButton, {}, to);
        QVERIFY(view->hasSelection());
        const QString selected = view->selectedText();
        QCOMPARE(selected, QStringLiteral("See the site today\nand tomorrow"));

        QMenu* menu = nullptr;
        QTimer::singleShot(0, [&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(menu->actions().size(), 1);
            QCOMPARE(menu->actions().first()->text(), QStringLiteral("Copy"));
            menu->actions().first()->trigger();
            menu->close();
        });
        QApplication::clipboard()->clear();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), view->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(view.get(), &event);
        QCOMPARE(QApplication::clipboard()->text(), selected);
    }

    // New text while the icons of the old one load: the old run is dropped and raises nothing.
    void newTextDropsTheOldFaviconRun()
    {
        StandInFixture fixture(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        RemoteImageStore store(fixture.client->network());
        InlineFavicon::setStore(&store);
        SiteFaviconSource::setServiceTemplate(QUrl(fixture.baseURL().toString() + QStringLiteral("/favicons")));
        const auto restore = qScopeGuard([] {
            InlineFavicon::setStore(nullptr);
            SiteFaviconSource::setServiceTemplate(QUrl(QStringLiteral("data:,none")));
        });

        auto view = shown(QStringLiteral("See https://github.com/x"));
        view->setContent(QStringLiteral("No links any more."));
        QTRY_VERIFY(InlineFavicon::cached(QStringLiteral("github.com"), view->devicePixelRatioF()));
        QCoreApplication::processEvents();
        QCOMPARE(view->faviconTick(), 0);
    }

    // Only http and https addresses are handed on, whatever the Markdown links to.
    void linkActivation_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("opened"); // empty: nothing opens
        QTest::newRow("https link") << "Read [this](https://example.com/a?b=1) now" << "https://example.com/a?b=1";
        QTest::newRow("bare http address") << "Go to http://example.org/x now" << "http://example.org/x";
        QTest::newRow("javascript") << "Read [this](javascript:alert(1)) now" << "";
        QTest::newRow("file") << "Read [this](file:///etc/passwd) now" << "";
        QTest::newRow("data") << "Read [this](data:text/html,hi) now" << "";
        QTest::newRow("link in a table cell") << "| a |\n|---|\n| [x](https://t.example/y) |" << "https://t.example/y";
        QTest::newRow("link in an item past nine") << "9. a\n10. see [x](https://t.example/z)" << "https://t.example/z";
    }
    void linkActivation()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, opened);
        QList<QUrl> handed;
        AddressOpener::setOpener([&](const QUrl& url) { handed.append(url); });
        auto view = shown(markdown);
        // Click everywhere a link could be: on the view and on its table, if it has one.
        QList<QWidget*> surfaces{view.get()};
        surfaces += view->findChildren<QWidget*>();
        for (QWidget* surface : surfaces) {
            for (int y = 2; y < surface->height(); y += 6) {
                for (int x = 2; x < surface->width(); x += 6)
                    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(x, y));
            }
        }
        if (opened.isEmpty()) {
            QVERIFY2(handed.isEmpty(), qPrintable(handed.value(0).toString()));
            QVERIFY(!linkPoint(*view));
        } else {
            QVERIFY(!handed.isEmpty());
            for (const QUrl& url : std::as_const(handed))
                QCOMPARE(url.toString(), opened);
        }
    }

    void linkShowsHandAndAddress()
    {
        auto view = shown(QStringLiteral("Read [this](https://example.com/page) now"));
        const auto point = linkPoint(*view, QStringLiteral("https://example.com/page"));
        QVERIFY(point);
        QTest::mouseMove(view.get(), *point);
        QCOMPARE(view->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseMove(view.get(), QPoint(view->width() - 2, 2));
        QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);
    }

    // A screen's own handler takes the address instead of the application's route.
    void ownOpenAddressHandler()
    {
        bool routed = false;
        AddressOpener::setOpener([&](const QUrl&) { routed = true; });
        auto view = shown(QStringLiteral("[x](https://example.com/x)"));
        QUrl got;
        view->setOpenAddress([&](const QUrl& url) { got = url; });
        const auto point = linkPoint(*view);
        QVERIFY(point);
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, *point);
        QCOMPARE(got, QUrl(QStringLiteral("https://example.com/x")));
        QVERIFY(!routed);
    }

    // A screen may show other text in answer to a click on a link in a table: the table that
    // is still handling the click must outlive it.
    void linkInTableReplacesTheText()
    {
        auto view = shown(QStringLiteral("| a |\n|---|\n| [x](https://t.example/y) |"));
        MarkdownText* target = view.get();
        int opened = 0;
        view->setOpenAddress([&](const QUrl&) {
            ++opened;
            target->setContent(QStringLiteral("Something else"));
        });
        auto* table = view->findChild<QWidget*>();
        QVERIFY(table);
        QPointer<QWidget> watched(table);
        for (int y = 2; y < table->height() && opened == 0; y += 3) {
            for (int x = 2; x < table->width() && opened == 0; x += 3)
                QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(x, y));
        }
        QCOMPARE(opened, 1);
        QTRY_VERIFY(!watched);
        view->selectAll();
        QCOMPARE(view->selectedText(), QStringLiteral("Something else"));
    }

    // The view reads what the chat model warmed under the message's key.
    void readsTheWarmedEntry()
    {
        const QString key = QStringLiteral("plain|m-1:5:abc");
        MarkdownRenderCache::shared().warm(QStringLiteral("Warmed text"), key, MarkdownPresentationStyle::plain, false);
        MarkdownText view(QStringLiteral("Later"), MarkdownPresentationStyle::plain, key);
        QCOMPARE(view.renderKey(), key);
        view.resize(400, view.heightForWidth(400));
        view.selectAll();
        QCOMPARE(view.selectedText(), QStringLiteral("Warmed text"));
    }

    // A second view of a text is placed from the heights the first laid out, its texts made
    // as they are painted: it must look exactly like the first.
    void secondViewDrawsLikeTheFirst()
    {
        const QString text = QStringLiteral("# Plan\n\nA paragraph that wraps over several lines at this width, "
                                            "long enough to need three.\n\n1. one\n2. **two** items\n\n> quoted\n\n"
                                            "```\ncode line\n```\n\n| a | b |\n|---|---|\n| 1 | 2 |");
        MarkdownText::clearLayoutCache();
        auto picture = [&] {
            MarkdownText view(text);
            view.resize(260, view.heightForWidth(260));
            QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            view.render(&image);
            return image;
        };
        const QImage first = picture();
        const QImage second = picture();
        QVERIFY(first.height() > 150);
        QCOMPARE(second, first);
    }

    // The first frame of a view is drawn like every later one: list numbers and bullets
    // stand level with their item's first line from the start (a list that nothing had
    // laid out yet drew its numbers a line low until the next paint).
    void firstFrameDrawsLikeTheNext_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("plain") << int(MarkdownPresentationStyle::plain);
        QTest::newRow("report") << int(MarkdownPresentationStyle::report);
    }
    void firstFrameDrawsLikeTheNext()
    {
        QFETCH(int, style);
        const QString text = QStringLiteral("## Supplier comparison\n\n1. Northwind: ships in 2 days\n"
                                            "2. Contoso: 12% cheaper\n\n- one bullet\n\nSources: supplier sites");
        MarkdownText::clearLayoutCache();
        MarkdownText view(text, MarkdownPresentationStyle(style));
        view.resize(360, view.heightForWidth(360));
        const auto frame = [&view] {
            QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            view.render(&image);
            return image;
        };
        const QImage first = frame();
        QCOMPARE(frame(), first);
    }

    // Painting a band of a long text (what a scroll exposes) draws there exactly what
    // painting the whole draws, lines cut by the band's edges included, and draws only the
    // lines near the band: a long report is not drawn whole for every scroll step.
    void aBandDrawsWhatTheWholeDraws_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("height");
        QTest::newRow("the top") << 0 << 40;
        QTest::newRow("cutting lines in the middle") << 207 << 33;
        QTest::newRow("three points") << 311 << 3;
        QTest::newRow("the bottom") << -50 << 50;
    }
    void aBandDrawsWhatTheWholeDraws()
    {
        QFETCH(int, top);
        QFETCH(int, height);
        // One long paragraph (a band cuts through it), then shorter blocks.
        QString text = QStringLiteral("## Findings\n\n");
        for (int i = 0; i < 30; ++i)
            text += QStringLiteral("Sentence %1 of the paragraph, with **bold**, `code` and *emphasis* in it. ").arg(i);
        text += QStringLiteral("\n\n- an item\n- another\n\n> a quote to end with\n");
        MarkdownText view(text);
        view.resize(360, view.heightForWidth(360));
        QVERIFY(view.height() > 900);
        if (top < 0)
            top += view.height();
        const QRect band(0, top, view.width(), height);
        const auto drawn = [&view](const QRegion& region) {
            QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            // (Qt puts the region's corner at the offset given.)
            view.render(&image, region.boundingRect().topLeft(), region);
            return image;
        };
        QCOMPARE(drawn(band).copy(band), drawn(QRegion()).copy(band));

        const auto runsFor = [&view](const QRegion& region) {
            TextRunCounter counter(view.size());
            QPainter painter(&counter);
            view.render(&painter, QPoint(), region);
            return counter.runs();
        };
        const int whole = runsFor(QRegion(view.rect()));
        const int inBand = runsFor(band);
        QVERIFY2(inBand * 8 < whole, qPrintable(QStringLiteral("%1 of %2 runs").arg(inBand).arg(whole)));
    }

    // Switching the appearance redraws the texts in the other colours, from the same blocks.
    void followsTheAppearance()
    {
        Theme::setApplicationAppearance(Appearance::Light);
        const auto restore = qScopeGuard([] { Theme::setApplicationAppearance(Appearance::Light); });
        auto view = shown(QStringLiteral("Some **text** here"));
        auto brightPixels = [&] {
            QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            view->render(&image, QPoint(), QRegion(), QWidget::RenderFlags()); // the text alone
            int bright = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    bright += qGray(image.pixel(x, y)) > 200 ? 1 : 0;
            return bright;
        };
        QCOMPARE(brightPixels(), 0);
        Theme::setApplicationAppearance(Appearance::Dark);
        QVERIFY(brightPixels() > 20);
    }

    // A text longer than a step shows its start and "Show more · N chars" under it; each
    // press shows a step more, and once everything shows "Show less" folds it back.
    void longTextsShowMoreInSteps()
    {
        QVERIFY(!shown(QStringLiteral("A short reply."))->moreToggle());
        const QString text = QStringLiteral("A sentence of running prose for the reader. ").repeated(400);
        auto view = shown(text);
        QVERIFY(view->moreToggle());
        QCOMPARE(view->moreToggle()->text(), QStringLiteral("Show more \u00B7 %1 chars").arg(text.size()));
        const auto shownText = [&] {
            view->selectAll();
            return view->selectedText();
        };
        const QString first = shownText();
        QVERIFY(!first.isEmpty());
        QVERIFY(first.size() <= MarkdownDisplayBudget::shownStep);
        QVERIFY(text.startsWith(first));
        const int firstHeight = view->heightForWidth(420);

        view->moreToggle()->click();
        const QString second = shownText();
        QVERIFY(second.size() > first.size());
        QVERIFY(text.startsWith(second));
        QVERIFY(view->heightForWidth(420) > firstHeight);
        QCOMPARE(view->moreToggle()->text(), QStringLiteral("Show more \u00B7 %1 chars").arg(text.size()));

        view->moreToggle()->click();
        QCOMPARE(shownText(), text);
        QCOMPARE(view->moreToggle()->text(), QStringLiteral("Show less"));

        view->moreToggle()->click();
        QCOMPARE(shownText(), first);
        QCOMPARE(view->heightForWidth(420), firstHeight);
    }

    // A view decorates the first links it shows, across its paragraphs; the links after are
    // drawn within the text around them, and still point, open and copy.
    void linksPastTheDecoratedOnesStillOpen()
    {
        const auto link = [](int i) { return QStringLiteral("[s%1](https://s%1.example/p)").arg(i); };
        QStringList first;
        QStringList second;
        QStringList firstShown;
        QStringList secondShown;
        for (int i = 0; i < 40; ++i) {
            first.append(link(i));
            second.append(link(40 + i));
            firstShown.append(QStringLiteral("s%1").arg(i));
            secondShown.append(QStringLiteral("s%1").arg(40 + i));
        }
        const int decorated = MarkdownDisplayBudget::maxDecoratedLinks;
        QVERIFY(decorated > 40 && decorated < 79);
        QList<QUrl> handed;
        AddressOpener::setOpener([&](const QUrl& url) { handed.append(url); });
        auto view = shown(first.join(u' ') + QStringLiteral("\n\n") + second.join(u' '));

        TextRunCounter counter(view->size());
        {
            QPainter painter(&counter);
            view->render(&painter);
        }
        // A decorated link is a run of its own; the others lie inside longer runs.
        for (int i = 0; i < 80; ++i) {
            const QString text = QStringLiteral("s%1").arg(i);
            QVERIFY2(counter.texts().contains(text) == (i < decorated), qPrintable(text));
        }

        for (const int i : {0, decorated - 1, decorated, 79}) {
            const QString address = QStringLiteral("https://s%1.example/p").arg(i);
            const std::optional<QPoint> point = linkPoint(*view, address);
            QVERIFY2(point, qPrintable(address));
            QTest::mouseMove(view.get(), *point);
            QCOMPARE(view->cursor().shape(), Qt::PointingHandCursor);
            handed.clear();
            QTest::mouseClick(view.get(), Qt::LeftButton, {}, *point);
            QCOMPARE(handed, QList<QUrl>{QUrl(address)});
        }
        view->selectAll();
        QCOMPARE(view->selectedText(), firstShown.join(u' ') + QStringLiteral("\n\n") + secondShown.join(u' '));
    }

    // Each view fetches the icons of the first linked sites only, however many it links.
    void linkedSitesAreBounded()
    {
        QString text;
        for (int i = 0; i < 100; ++i)
            text += QStringLiteral("https://site%1.example/page ").arg(i);
        MarkdownText view(text);
        QCOMPARE(view.linkedHosts().size(), MarkdownDisplayBudget::maxLinkedHosts);
        QCOMPARE(view.linkedHosts().first(), QStringLiteral("site0.example"));
        QCOMPARE(view.linkedHosts().last(), QStringLiteral("site15.example"));
    }

    // A list's markers: each drawn whole on one line, trailing-aligned at one x left of its
    // item's text, and the texts of all its items start at one x. Numbers past nine widen
    // the column for the whole list; one-digit numbers and bullets keep theirs.
    void listMarkersStayOnOneLine_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("first"); // an item's marker: "1." or "-"
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("textX"); // where the texts start; 0: right of a wider column
        for (const MarkdownPresentationStyle style : {MarkdownPresentationStyle::plain, MarkdownPresentationStyle::report}) {
            const char* name = style == MarkdownPresentationStyle::plain ? "plain" : "report";
            const int s = int(style);
            QTest::addRow("%s: one item", name) << s << "1." << 1 << 28;
            QTest::addRow("%s: nine items", name) << s << "1." << 9 << 28;
            QTest::addRow("%s: bullets", name) << s << "-" << 12 << 20;
            QTest::addRow("%s: ten items", name) << s << "1." << 10 << 0;
            QTest::addRow("%s: from 8 past nine", name) << s << "8." << 4 << 0;
            QTest::addRow("%s: 120 items", name) << s << "1." << 120 << 0;
        }
    }
    void listMarkersStayOnOneLine()
    {
        QFETCH(int, style);
        QFETCH(QString, first);
        QFETCH(int, count);
        QFETCH(int, textX);
        const bool ordered = first != QStringLiteral("-");
        const int start = ordered ? first.chopped(1).toInt() : 0;
        QStringList items;
        QStringList markers;
        for (int i = 0; i < count; ++i) {
            items.append((ordered ? QString::number(start + i) + u'.' : first) + QStringLiteral(" Entry %1 here").arg(i));
            markers.append(ordered ? QString::number(start + i) + u'.' : QStringLiteral("•"));
        }
        auto view = shown(items.join(u'\n'), 420, MarkdownPresentationStyle(style));
        QVERIFY(!view->isCut());
        TextRunCounter counter(view->size());
        {
            QPainter painter(&counter);
            view->render(&painter);
        }
        QList<TextRunCounter::Run> marks;
        QList<qreal> texts;
        for (const TextRunCounter::Run& run : counter.drawn()) {
            if (run.text.startsWith(QStringLiteral("Entry ")))
                texts.append(run.origin.x());
            else
                marks.append(run);
        }
        QCOMPARE(texts.size(), count);
        QStringList drawnMarks;
        for (const TextRunCounter::Run& run : std::as_const(marks))
            drawnMarks.append(run.text);
        QCOMPARE(drawnMarks, markers); // a wrapped marker is drawn as two runs
        const qreal x = texts.first();
        for (int i = 0; i < count; ++i) {
            QCOMPARE(texts[i], x);
            QVERIFY2(marks[i].origin.x() >= 0, qPrintable(marks[i].text));
            QCOMPARE(marks[i].right(), marks.first().right());
        }
        if (textX > 0)
            QCOMPARE(x, qreal(textX));
        else
            QVERIFY2(x > 28, qPrintable(QString::number(x)));
        // The gap between a marker and its text is the same however wide the column.
        QCOMPARE(qRound(x - marks.first().right()), 6);
    }

    // A drag from the marker column across an item of a widened list selects the item's text
    // from its start: the copy holds its number.
    void dragAcrossAnItemPastNine_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("plain") << int(MarkdownPresentationStyle::plain);
        QTest::newRow("report") << int(MarkdownPresentationStyle::report);
    }
    void dragAcrossAnItemPastNine()
    {
        QFETCH(int, style);
        auto view = shown(QStringLiteral("9. Entry nine\n10. Entry ten here"), 420, MarkdownPresentationStyle(style));
        const QPoint from(1, view->height() - 6);
        const QPoint to(view->width() - 1, view->height() - 6);
        QTest::mousePress(view.get(), Qt::LeftButton, {}, from);
        QTest::mouseMove(view.get(), to);
        QTest::mouseRelease(view.get(), Qt::LeftButton, {}, to);
        QCOMPARE(view->selectedText(), QStringLiteral("10. Entry ten here"));
    }

    void heightFollowsWidth()
    {
        const QString text = QStringLiteral("A long paragraph that wraps onto more lines when the view is narrow. ").repeated(6);
        MarkdownText view(text);
        const int narrow = view.heightForWidth(220);
        const int wide = view.heightForWidth(900);
        QVERIFY2(narrow > wide, qPrintable(QStringLiteral("%1 vs %2").arg(narrow).arg(wide)));
        QCOMPARE(view.heightForWidth(220), narrow);
        view.resize(220, narrow);
        view.show();
        QCOMPARE(view.heightForWidth(220), narrow);
        QCOMPARE(MarkdownText(QString()).heightForWidth(300), 0);
    }

    // A layout asks a view for its hint before it gives it a width, and the hint's height is
    // laid out at the hint's width. A view not yet placed hints the width the views before it
    // were asked for (the transcript's column), so that first question lays out at the width
    // the view then gets, not at Qt's 100 points for a new widget; a placed view hints its own.
    void anUnplacedViewHintsTheWidthViewsAreAskedFor()
    {
        const QString text = QStringLiteral("A paragraph of a reply that wraps over a few lines. ").repeated(8);
        MarkdownText first(text);
        first.heightForWidth(606);
        MarkdownText next(text + QStringLiteral("More."));
        QCOMPARE(next.sizeHint().width(), 606);
        next.resize(300, 200);
        QCOMPARE(next.sizeHint().width(), 300);
    }
};

QTEST_MAIN(TestMarkdownText)
#include "tst_MarkdownText.moc"
