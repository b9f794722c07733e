#include "Views/Account/SplashView.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/DropShadow.h"
#include "Views/Widgets/IndeterminateBar.h"
#include "Views/Widgets/Motion.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/VarnelOrb.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal columnSpacing = 28.0;
constexpr qreal wordSpacing = 14.0;
const QString brandWord = QStringLiteral("VARNEL");

QFont wordFont()
{
    QFont f = AppFonts::mono(15, QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 9.0);
    return f;
}

} // namespace

SplashView::SplashView(QColor brandPurple, QWidget* parent)
    : QWidget(parent)
    , m_brandPurple(std::move(brandPurple))
    , m_timer(*this, 16, [this] { update(animatedArea()); })
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SplashView::setClock(Clock clock)
{
    m_clock = std::move(clock);
    update();
}

SplashView::Frame SplashView::frameAt(qreal t)
{
    const qreal grow = Motion::spring(t, 0.6, 0.7);
    const qreal glow = Motion::easeInOut(Motion::backAndForth(t, 1.5));
    const qreal word = Motion::easeOut(Motion::progress(t, 0.35, 0.6));
    return {
        0.78 + (1.0 - 0.78) * grow,
        qBound<qreal>(0.0, grow, 1.0),
        0.18 + (0.55 - 0.18) * glow,
        12.0 + (28.0 - 12.0) * glow,
        word,
        6.0 * (1.0 - word),
        IndeterminateBar::offsetAt(t),
    };
}

qreal SplashView::now() const
{
    if (m_clock)
        return m_clock();
    return m_elapsed.isValid() ? m_elapsed.elapsed() / 1000.0 : 0.0;
}

void SplashView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_elapsed.isValid())
        m_elapsed.start();
    m_timer.start();
}

void SplashView::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

SplashView::Layout SplashView::layout() const
{
    Layout l;
    l.font = wordFont();
    const QFontMetricsF metrics(l.font);
    const qreal wordHeight = metrics.height();
    const qreal total = orbSize + columnSpacing + wordHeight + wordSpacing + IndeterminateBar::trackHeight;
    const qreal top = (height() - total) / 2.0;
    const qreal cx = width() / 2.0;
    l.orbBox = QRectF(cx - orbSize / 2, top, orbSize, orbSize);
    const qreal wordTop = l.orbBox.bottom() + columnSpacing;
    // Tracking follows every letter, the last one too; centre the letters themselves.
    const qreal wordWidth = metrics.horizontalAdvance(brandWord) - l.font.letterSpacing();
    l.wordOrigin = QPointF(cx - wordWidth / 2.0, wordTop + metrics.ascent());
    l.word = QRectF(cx - wordWidth / 2.0, wordTop, wordWidth, wordHeight);
    l.track = QRectF(cx - IndeterminateBar::trackWidth / 2.0, wordTop + wordHeight + wordSpacing,
                     IndeterminateBar::trackWidth, IndeterminateBar::trackHeight);
    return l;
}

QRegion SplashView::animatedArea() const
{
    const Layout l = layout();
    // The orb at its largest (the spring's overshoot) with the widest glow's blur around it.
    const qreal reach = orbSize * 0.05 + DropShadow::reach(frameAt(1.5).glowRadius) + 2;
    const QRectF orb = l.orbBox.adjusted(-reach, -reach, reach, reach);
    // The word and the bar, from where they start to where they settle.
    const QRectF text = l.word.united(l.track).adjusted(-2, -2, 2, frameAt(0).wordOffset + 2);
    return QRegion(orb.toAlignedRect()).united(text.toAlignedRect());
}

void SplashView::paintEvent(QPaintEvent*)
{
    const Frame f = frameAt(now());
    const Layout l = layout();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Theme::bg.on(this));

    // The orb, scaled about its centre, with the pulsing glow around its own shadow.
    painter.save();
    painter.setOpacity(f.orbOpacity);
    painter.translate(l.orbBox.center());
    painter.scale(f.orbScale, f.orbScale);
    painter.translate(-l.orbBox.center());
    QPainterPath circle;
    circle.addEllipse(l.orbBox);
    QColor glow = m_brandPurple;
    glow.setAlphaF(f.glowOpacity);
    // Rounded to half points so the blurred glow is drawn from a few cached masks.
    DropShadow::paint(painter, circle, glow, qRound(f.glowRadius * 2) / 2.0, QPointF());
    VarnelOrb::paintShadow(painter, l.orbBox);
    VarnelOrb::paint(painter, l.orbBox);
    painter.restore();

    // The word and the bar below it, fading in and settling upwards.
    painter.save();
    painter.setOpacity(f.wordOpacity);
    painter.translate(0, f.wordOffset);
    painter.setFont(l.font);
    painter.setPen(Theme::textPrimary.on(this));
    painter.drawText(l.wordOrigin, brandWord);
    IndeterminateBar::paint(painter, l.track, f.barX, Theme::surfaceHi.on(this));
    painter.restore();
}
