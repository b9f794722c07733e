// An employee's cloud browser: the side panel's live view (live, a sign-in hand-over, ended,
// expanded), the panel's browser mode switch over a page and over the live view, and the
// chat's live browser cards (counting down, without an expiry, ended with its start address).
// The gallery runs no web engine: a drawn remote screen stands in for the viewer's picture.

#include "App/Shell/SidePanelWiring.h"
#include "Gallery.h"
#include "GalleryStandIn.h"

#include "ViewModels/SidePanel/SidePanelModel.h"
#include "Views/SidePanel/AgentLiveBrowserPanelView.h"
#include "Views/SidePanel/BrowserLiveCardView.h"
#include "Views/SidePanel/LiveWebViews.h"
#include "Views/SidePanel/SidePanelHost.h"
#include "Views/Web/LiveWebView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

// A remote browser's screen as the viewer would draw it: the browser's bar and a page.
class SampleScreen : public LiveWebView {
public:
    using LiveWebView::LiveWebView;
    // The address is ignored, so no page is fetched whatever the panel asks for.
    void load(const QUrl&) override {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Positions and sizes below are written for a screen 640 wide and multiplied by this
        // factor. At a width of 520 it is 0.8125, and the 34 high bar comes out at about 27.6. The
        // divisor has to be a floating-point number: with whole numbers 520 / 640 would be 0 and
        // nothing would be drawn to size. Height plays no part, so a low widget cuts the page off
        // at the bottom.
        const qreal scale = width() / 640.0;
        p.fillRect(rect(), QColor(0xF4F1EC));
        p.fillRect(QRectF(0, 0, width(), 34 * scale), QColor(0xDAD6CF));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFFFFFF));
        // Leaves 70 units free on both sides, so at 640 wide the field runs from 70 to 570. The
        // corner radius is half the height, which makes the ends round.
        p.drawRoundedRect(QRectF(70 * scale, 7 * scale, width() - 140 * scale, 20 * scale), 10 * scale, 10 * scale);
        p.setPen(QColor(0x6B665F));
        p.setFont(AppFonts::inter(9 * scale));
        // The text box starts 14 units inside the field and ends at 554 when the screen is 640
        // wide, 16 short of the field's right end.
        p.drawText(QRectF(84 * scale, 7 * scale, width() - 170 * scale, 20 * scale), Qt::AlignVCenter,
                   QStringLiteral("portal.fabrikam.example/catalogue"));
        p.setPen(QColor(0x23201C));
        p.setFont(AppFonts::inter(20 * scale, QFont::Bold));
        p.drawText(QRectF(32 * scale, 60 * scale, width(), 40 * scale), QStringLiteral("Trade catalogue 2025"));
        const QColor rows[] = {QColor(0xC9D6DF), QColor(0xE6DCCB), QColor(0xD8C3B3), QColor(0xCFD9C8)};
        // The count has to match the number of colours in rows. Tiles are 56 high and 74 apart,
        // which leaves a gap of 18; the last one starts at 118 + 3 * 74 = 340.
        for (int i = 0; i < 4; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(rows[i]);
            p.drawRoundedRect(QRectF(32 * scale, (118 + i * 74) * scale, 120 * scale, 56 * scale), 6 * scale, 6 * scale);
            p.setBrush(QColor(0xE3DFD8));
            p.drawRoundedRect(QRectF(168 * scale, (124 + i * 74) * scale, 300 * scale, 12 * scale), 4, 4);
            p.drawRoundedRect(QRectF(168 * scale, (146 + i * 74) * scale, 200 * scale, 10 * scale), 4, 4);
        }
    }
};

// The value is of no interest: initializing it is what runs the lambda, during static
// initialization and ahead of the registrations further down. From then on the makers hold for the
// whole process, so other gallery pages that make a live web view get the drawn screen too.
const bool sampleScreens = [] {
    LiveWebViews::setMakers([](const QUrl&, LiveViewCallbacks, QWidget* parent) -> LiveWebView* {
        // The callbacks are left unused, so the drawn screen reports nothing back to the panel.
        // The widget belongs to the parent it is given.
        return new SampleScreen(parent);
    },
                            [](const QUrl&, QWidget* parent) -> LiveWebView* { return new SampleScreen(parent); });
    return true;
}();

const QUrl viewer(QStringLiteral("https://live.varnel.example/sess-live/vnc.html?autoconnect=true&resize=scale&reconnect=true"));

// A hand-over differs from a plain session in two ways, the flag and a title; otherwise the title
// stays unset.
LiveBrowserSelection selection(bool handoff = false)
{
    LiveBrowserSelection s{QStringLiteral("sess-live"), viewer, QStringLiteral("Ada"), std::nullopt, handoff};
    if (handoff)
        s.title = QStringLiteral("Sign in to Fabrikam portal");
    return s;
}

// Ended and expanded go straight into the constructor, so each state is drawn without playing
// through the events that lead to it. The actions are filled with empty functions, so a press on
// close or expand has something to call and changes nothing.
QWidget* panel(bool ended, bool expanded, bool handoff = false)
{
    AgentLiveBrowserPanelView::Actions actions;
    actions.onClose = [] {};
    actions.onToggleExpand = [] {};
    return new AgentLiveBrowserPanelView(selection(handoff), ended, expanded, actions);
}

// The side panel host over its own model, which keeps with it.
QWidget* host(bool live)
{
    auto* model = new SidePanelModel(sidePanelServices(GalleryStandIn::client()));
    // The live session is opened in both cases. The page picture is therefore a web page opened
    // over a running session, not a page alone, and the mode switch needs both.
    model->openLive(selection());
    if (!live)
        model->openWeb(QUrl(QStringLiteral("https://lindqvist-ceramics.example.com/shop")));
    auto* view = new SidePanelHost(*model);
    // The host holds on to the model by reference, so the model must exist first and can be made a
    // child only afterwards. As a child it is deleted after the host's own destructor body has
    // run.
    model->setParent(view);
    return view;
}

// A card in the transcript's column, on the window's background, at a fixed time.
QWidget* card(const std::optional<QString>& expires, bool ended)
{
    // The card's clock is fixed at 09:30 UTC, so its picture is the same on every run. Expiry
    // times passed in are to be read against this moment.
    const QDateTime now(QDate(2025, 3, 7), QTime(9, 30), Qt::UTC);
    auto* page = new QWidget;
    // Without this the window colour set in the palette below would not be painted for a plain
    // child widget.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Theme::bg.current());
    page->setPalette(palette);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(new BrowserLiveCardView(
        BrowserLiveCard::make(QStringLiteral("https://live.varnel.example/sess-live/vnc.html"),
                              QStringLiteral("https://portal.fabrikam.example/catalogue"), expires, ended),
        [] {}, [now] { return now; }));
    column->addStretch();
    return page;
}

const Gallery::Registration livePanel{QStringLiteral("live-browser-panel-live"), {520, 560},
                                      [] { return panel(false, false); }};
const Gallery::Registration signInPanel{QStringLiteral("live-browser-panel-sign-in"), {520, 560},
                                        [] { return panel(false, false, true); }};
const Gallery::Registration endedPanel{QStringLiteral("live-browser-panel-ended"), {520, 560},
                                       [] { return panel(true, false); }};
const Gallery::Registration expandedPanel{QStringLiteral("live-browser-panel-expanded"), {1100, 700},
                                          [] { return panel(false, true); }};
const Gallery::Registration switchOverPage{QStringLiteral("live-browser-switch-page"), {520, 560},
                                           [] { return host(false); }};
const Gallery::Registration switchOverLive{QStringLiteral("live-browser-switch-live"), {520, 560},
                                           [] { return host(true); }};
// With the clock at 09:30:00 this expiry leaves 12 minutes and 34 seconds. Move the fixed time in
// card() and the countdown moves with it.
const Gallery::Registration countdownCard{QStringLiteral("live-browser-card-countdown"), {560, 440},
                                          [] { return card(QStringLiteral("2025-03-07T09:42:34Z"), false); }};
// An unset optional, not an empty string, stands for a session without an expiry.
const Gallery::Registration noExpiryCard{QStringLiteral("live-browser-card-no-expiry"), {560, 440},
                                         [] { return card(std::nullopt, false); }};
// The expiry lies half an hour before the fixed time, so it agrees with the ended flag.
const Gallery::Registration endedCard{QStringLiteral("live-browser-card-ended"), {560, 160},
                                      [] { return card(QStringLiteral("2025-03-07T09:00:00Z"), true); }};

} // namespace
