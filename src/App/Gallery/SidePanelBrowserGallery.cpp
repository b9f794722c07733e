// The side panel's browser: empty, on a page, with its find bar, loading (the main window's
// gallery shows it in the panel). The gallery runs no web engine: a drawn sample page stands
// in for the engine's, in every browser the gallery shows.

#include "App/Shell/SidePanelWiring.h"
#include "Gallery.h"
#include "GalleryStandIn.h"

#include "ViewModels/SidePanel/BrowserModel.h"
#include "ViewModels/Web/BrowserWebPage.h"
#include "Views/SidePanel/InAppBrowserView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QPainter>

#include <algorithm>

namespace {

// A web page as the engine would draw it: a site's header, a title and a few paragraphs.
class SamplePage : public QWidget, public BrowserWebPage {
public:
    // Attaches on construction and detaches on destruction. The model is held by reference, so it
    // has to outlive the page: the destructor still calls into it.
    SamplePage(BrowserModel& model, QWidget* parent) : QWidget(parent), m_model(model) { m_model.attach(this); }
    ~SamplePage() override { m_model.detach(this); }

    // Nothing is fetched. The page reports the address, a fixed title and a possible step back
    // straight to the model. It leaves the loading flag and the progress alone, so a screen that
    // needs those sets them itself.
    void load(const QUrl& url) override
    {
        m_model.setURL(url);
        m_model.setPageTitle(QStringLiteral("Lindqvist Ceramics · Shop"));
        m_model.setCanGoBack(true);
    }
    void showServicePage(const QUrl& url, const QByteArray*) override { load(url); }
    // The sample page is always the same picture, so these requests have nothing to act on. Going
    // back does nothing either, although load() reports it as possible.
    void stop() override {}
    void reload() override {}
    void goBack() override {}
    void goForward() override {}
    void find(const QString&, bool) override {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(0xFAF7F2));
        // The header is 56 high and its text is centred in the same 56. The 48 taken off the
        // widths below is the margin of 24 on both sides.
        p.fillRect(QRect(0, 0, width(), 56), QColor(0x2E2A26));
        p.setPen(QColor(0xF4EDE4));
        p.setFont(AppFonts::inter(15, QFont::DemiBold));
        p.drawText(QRect(24, 0, width() - 48, 56), Qt::AlignVCenter, QStringLiteral("Lindqvist Ceramics"));
        p.setPen(QColor(0x2E2A26));
        p.setFont(AppFonts::inter(24, QFont::Bold));
        p.drawText(QRect(24, 84, width() - 48, 40), Qt::AlignLeft, QStringLiteral("Spring collection"));
        p.setFont(AppFonts::inter(13));
        p.setPen(QColor(0x5B544C));
        p.drawText(QRect(24, 132, width() - 48, 80), Qt::TextWordWrap,
                   QStringLiteral("Hand-thrown stoneware in three new glazes: fjord blue, birch and ember. "
                                  "Every bowl is fired twice in our studio outside Gothenburg."));
        const QColor tiles[] = {QColor(0x8FA9B8), QColor(0xD9CBB5), QColor(0xB7643F)};
        // Takes off two margins of 24 and two gaps of 16, then splits the rest in three. At a
        // width of 520 that is 440 / 3 = 146, with tiles at x 24, 186 and 348. Below a width of
        // 260 the minimum of 60 applies and the row no longer keeps its right margin.
        const int side = std::max(60, (width() - 48 - 32) / 3);
        for (int i = 0; i < 3; ++i) {
            const QRect tile(24 + i * (side + 16), 220, side, side);
            // The pen still holds the paragraph's text colour, which would outline the tiles.
            p.setPen(Qt::NoPen);
            p.setBrush(tiles[i]);
            p.drawRoundedRect(tile, 10, 10);
        }
    }

private:
    BrowserModel& m_model;
};

// A plain function, so that its address can serve both as the default maker and as the argument in
// browser().
QWidget* samplePage(BrowserModel& model, QWidget* parent)
{
    return new SamplePage(model, parent);
}

// The gallery's browsers all show the sample page.
const bool sampleEngine = [] {
    InAppBrowserView::setDefaultWebViewMaker(&samplePage);
    return true;
}();

const QUrl shop(QStringLiteral("https://lindqvist-ceramics.example.com/shop"));

// Without a start address the browser opens empty. prepare runs on the finished view, for states
// that can only be set once the view and its model exist.
InAppBrowserView* browser(std::optional<QUrl> start, const std::function<void(InAppBrowserView&)>& prepare = {})
{
    auto* view = new InAppBrowserView(BrowserSelection{std::move(start)}, new BrowserModel(browserServices(GalleryStandIn::client())),
                                      false, 0, {}, &samplePage);
    // The default is an empty std::function, and calling one throws.
    if (prepare)
        prepare(*view);
    return view;
}

const Gallery::Registration empty{QStringLiteral("side-panel-browser-empty"), {520, 560},
                                  [] { return browser(std::nullopt); }};

const Gallery::Registration page{QStringLiteral("side-panel-browser-page"), {520, 560}, [] { return browser(shop); }};

const Gallery::Registration find{QStringLiteral("side-panel-browser-find"), {520, 560}, [] {
                                     return browser(shop, [](InAppBrowserView& view) {
                                         view.toggleFind();
                                         // SamplePage::find() does nothing, so the word stands in
                                         // the bar without being marked on the page.
                                         view.findField()->setText(QStringLiteral("glaze"));
                                     });
                                 }};

const Gallery::Registration loading{QStringLiteral("side-panel-browser-loading"), {520, 560}, [] {
                                        return browser(shop, [](InAppBrowserView& view) {
                                            // Set after the view is built. The sample page never
                                            // reports loading or progress, so nothing here moves
                                            // the bar on from 0.35.
                                            view.model().setLoading(true);
                                            view.model().setProgress(0.35);
                                        });
                                    }};

} // namespace
