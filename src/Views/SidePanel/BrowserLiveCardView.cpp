/*
 * Shows a cloud-browser session either as a live picture or as an ended box, and decides between
 * them by asking the card about the view's own time, m_now. The on-screen timer calls tick, which
 * lets the card work out the next time and, when it moved, stores it and calls sync. The sync
 * method brings colours, pill, visibility and timer in line with m_now, so it has to follow a
 * change of that time. Once ended, it stops the timer and deletes the web view, leaving the empty
 * frame hidden. A row made again hands m_now over through the two row-state methods.
 */
#include "Views/SidePanel/BrowserLiveCardView.h"

#include "ViewModels/Foundation/AddressOpener.h"
#include "Views/SidePanel/LiveStatusPill.h"
#include "Views/SidePanel/LiveWebViews.h"
#include "Views/Web/LiveWebView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/LaidOutButton.h"
#include "Views/Widgets/OnScreenTimer.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/TokenLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int spacing = 8;
constexpr qreal radius = 10;

// A plain button that is one line of text, cut with an ellipsis when it does not fit.
class TextButton : public LaidOutButton {
public:
    TextButton(const QString& text, const QFont& font, const ThemeColor& color, qreal tracking = 0)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        auto* label = new TokenLabel(text);
        QFont tracked = font;
        label->setFont(tracked);
        label->setColor(color);
        // Without a positive tracking the label keeps its own letter spacing.
        if (tracking > 0)
            label->setTracking(tracking);
        row->addWidget(label);
        passClicks({label});
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
};

// The live picture: the web view inside a rounded frame on black, 4 : 3, outlined.
class PictureFrame : public QWidget {
public:
    PictureFrame()
    {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // The flag in the policy announces that the height depends on the width; the layout then
        // asks heightForWidth for it.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return heightFor(width); }
    QSize sizeHint() const override { return QSize(480, heightFor(480)); }

    void setView(QWidget* view)
    {
        // Laid out at once, as the frame may already have its final size and get no further
        // resize. A null view is accepted and leaves the plain black frame.
        m_view = view;
        layoutView();
    }
    // Multiplies before dividing, since 3 / 4 alone is 0 in integers: a width of 480 gives 1440 /
    // 4 = 360, and 321 gives 963 / 4, cut to 240.
    static int heightFor(int width) { return width * 3 / 4; }

protected:
    void resizeEvent(QResizeEvent*) override { layoutView(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        painter.fillPath(shape, Qt::black);
        painter.setPen(QPen(Theme::border.on(this), 1));
        painter.drawPath(shape);
    }

private:
    void layoutView()
    {
        if (!m_view)
            return;
        // One pixel is left free on each side so that the view does not cover the outline.
        const QRect inside = rect().adjusted(1, 1, -1, -1);
        m_view->setGeometry(inside);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(0, 0, inside.width(), inside.height()), radius - 1, radius - 1);
        // A child is not clipped to its parent's painted rounding, so the view gets a mask of its
        // own, in its own coordinates from 0, 0. Its radius of 9 is the frame's 10 less the
        // 1-pixel inset, which keeps both curves parallel.
        m_view->setMask(QRegion(clip.toFillPolygon().toPolygon()));
    }

    QPointer<QWidget> m_view; // goes with the card's picture when the card ends
};

// The ended card's body: a rounded box on the surface colour at half opacity, outlined.
class EndedBox : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        QColor fill = Theme::surface.on(this);
        fill.setAlphaF(0.5);
        painter.fillPath(shape, fill);
        painter.setPen(QPen(Theme::border.on(this), 1));
        painter.drawPath(shape);
    }
};

} // namespace

// The first time is read from m_clock in the initialiser list. Members are initialised in the
// order of their declaration, so m_clock has to stay declared before m_now.
BrowserLiveCardView::BrowserLiveCardView(BrowserLiveCard card, std::function<void()> onExpand, Clock clock,
                                         QWidget* parent)
    : QWidget(parent)
    , m_card(std::move(card))
    , m_onExpand(std::move(onExpand))
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
    , m_now(m_clock())
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(spacing);
    m_globe = new SymbolView(QStringLiteral("globe"), 12);
    header->addWidget(m_globe);
    header->addWidget(new ThemedLabel(QStringLiteral("Cloud browser"), AppFonts::mono(11, QFont::DemiBold),
                                      Theme::textPrimary));
    m_pill = new LiveStatusPill;
    header->addWidget(m_pill);
    header->addStretch(1);
    header->addSpacing(spacing);
    if (m_onExpand) {
        m_watch = new SymbolButton(QStringLiteral("sidebar.trailing"), 11, {22, 22});
        m_watch->setColor(Theme::textSecondary);
        PlainToolTip::set(*m_watch, QStringLiteral("Watch in the side panel"));
        connect(m_watch, &QAbstractButton::clicked, this, [this] {
            if (m_onExpand && !isEnded())
                m_onExpand();
        });
        header->addWidget(m_watch);
    }
    // The button exists only if the card gives an address to open. That address is copied into the
    // click handler, and sync does not hide the button when the session ends.
    if (const std::optional<QUrl> target = m_card.openTarget()) {
        m_open = new TextButton(QStringLiteral("Open \u2197"), AppFonts::mono(9.5, QFont::DemiBold), Theme::textSecondary,
                                0.8);
        PlainToolTip::set(*m_open, QStringLiteral("Open the live browser in your default browser"));
        connect(m_open, &QAbstractButton::clicked, this, [url = *target] { AddressOpener::open(url); });
        header->addWidget(m_open);
    }
    column->addLayout(header);

    // The ended view, made now and shown once the card ends.
    auto* ended = new EndedBox;
    auto* row = new QHBoxLayout(ended);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    auto* symbol = new SymbolView(QStringLiteral("globe.badge.chevron.backward"), 16);
    symbol->setColor(Theme::textFaint);
    row->addWidget(symbol);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new ThemedLabel(QStringLiteral("Browser session ended"), AppFonts::inter(12, QFont::Medium),
                                     Theme::textSecondary));
    if (const std::optional<QUrl> start = m_card.startAddress()) {
        // The button shows startURL as it was given but opens the address made from it. Reading
        // startURL here relies on startAddress giving a value only when startURL is set.
        m_start = new TextButton(*m_card.startURL, AppFonts::mono(10), Theme::link);
        connect(m_start, &QAbstractButton::clicked, this, [url = *start] { AddressOpener::open(url); });
        texts->addWidget(m_start);
    }
    row->addLayout(texts, 1);
    row->addSpacing(spacing);
    m_ended = ended;
    column->addWidget(m_ended);

    // A card that has already ended, or has no address to embed, gets neither frame nor web view,
    // so m_picture and m_webView can be null in the rest of the class.
    if (const std::optional<QUrl> embed = m_card.embedURL(); embed && !m_card.ended(m_now)) {
        auto* frame = new PictureFrame;
        m_picture = frame;
        column->addWidget(m_picture);
        m_webView = LiveWebViews::makePicture(*embed, frame);
        frame->setView(m_webView);
    }

    // The timer has to exist before sync, which starts or stops it straight away.
    m_timer = new OnScreenTimer(*this, BrowserLiveCard::tickMs, [this] { tick(); }, this);
    sync();
}

BrowserLiveCardView::~BrowserLiveCardView()
{
    // The web view goes while the card's members and the frame are still whole. If sync already
    // deleted it at the end of the session, the pointer is null and nothing happens here.
    delete std::exchange(m_webView, nullptr);
}

void BrowserLiveCardView::tick()
{
    const QDateTime next = m_card.advanced(m_now, m_clock());
    // When the card does not move the time on, the display is still right and sync is skipped.
    if (next == m_now)
        return;
    m_now = next;
    sync();
}

void BrowserLiveCardView::sync()
{
    const bool ended = isEnded();
    m_globe->setColor(ended ? Theme::textFaint : Theme::green);
    m_pill->setStatus(m_card.status(m_now));
    if (m_watch)
        m_watch->setVisible(!ended);
    m_ended->setVisible(ended);
    if (m_picture)
        m_picture->setVisible(!ended);
    if (ended) {
        m_timer->stop();
        // An ended card shows no picture: its web view goes.
        if (m_webView)
            delete std::exchange(m_webView, nullptr);
    } else if (!m_timer->isStarted()) {
        // Started on the first sync of a live card; the syncs of later ticks find it started and
        // leave it alone.
        m_timer->start();
    }
    // Replacing the picture by the ended box changes the card's height, 360 pixels of picture for
    // a width of 480, so the surrounding layout is told. Ordinary ticks do not trigger a new
    // layout. A card made already ended passes here in its first sync, as m_shownEnded begins
    // false.
    if (ended != m_shownEnded) {
        m_shownEnded = ended;
        updateGeometry();
    }
}

QVariant BrowserLiveCardView::rowViewState() const
{
    return m_now;
}

void BrowserLiveCardView::restoreRowViewState(const QVariant& state)
{
    // A value of another type, or a date that is not valid, leaves the time set in the
    // constructor.
    if (!state.canConvert<QDateTime>() || !state.toDateTime().isValid())
        return;
    // The clock goes on from where the card that showed the row left it.
    m_now = state.toDateTime();
    tick();
    // Needed besides tick, which returns before its own sync when the restored time does not
    // advance; the pill would then still show the constructor's time.
    sync();
}
