/*
 * Draws a caption, an optional busy label, a percentage and a bar that creeps towards a target as
 * time passes. The fraction is computed afresh from the range, the start time and the clock on
 * each read, while m_drawn holds the filled part now on screen. Setters that affect the fraction,
 * and the frame timer, call refreshFill(), which eases m_drawn towards the new value. The timer
 * runs just while the bar is visible, has a start time and is not done, so updateFrames() must
 * follow a change to any of these.
 */
#include "Views/Widgets/FlowProgressBar.h"

#include "Models/Text/ShownText.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal barHeight = 6;
constexpr qreal rowGap = 8;  // between the text row and the bar
constexpr qreal itemGap = 8; // between the caption, the busy label and the percentage

QFont captionFont()
{
    QFont font = AppFonts::mono(10);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
    return font;
}

QFont busyFont()
{
    return AppFonts::mono(10);
}

QFont percentFont()
{
    return AppFonts::mono(11.5, QFont::DemiBold);
}

} // namespace

FlowProgressBar::FlowProgressBar(QWidget* parent)
    : QWidget(parent)
    , m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_frames.setInterval(frameMs);
    connect(&m_frames, &QTimer::timeout, this, &FlowProgressBar::refreshFill);
    m_fill.setDuration(fillAnimationMs);
    m_fill.setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step moves the drawn fraction, which paintEvent() reads, and asks for a
    // repaint.
    connect(&m_fill, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_drawn = value.toDouble();
        update();
    });
    // Set directly, so that the bar does not ease in from nothing; this calls the clock, which the
    // initialiser list has already set.
    m_drawn = shownFraction();
}

// Covers the way from base to target exponentially, with tau in seconds. From 0.2 to 0.6 with a
// tau of 10, ten seconds cover about 63 % of the way: 0.2 + 0.4 * 0.632 = 0.453. The result is
// held targetGap short of the target, and just the done flag gives a full 1.
double FlowProgressBar::fraction(double base, double target, const std::optional<QDateTime>& since, double tau,
                                 bool done, const QDateTime& now)
{
    if (done)
        return 1;
    if (!since)
        return base;
    // A start time later than the clock counts as no time elapsed.
    const double elapsed = std::max<double>(double(since->msecsTo(now)) / 1000.0, 0);
    // A time constant of zero, below zero or not a number jumps straight to the cap.
    const double approach = tau > 0 ? 1 - std::exp(-elapsed / tau) : 1;
    return std::min(base + (target - base) * approach, target - targetGap);
}

double FlowProgressBar::fillWidth(double available, double fraction)
{
    // std::clamp would let a NaN through, so it is replaced first.
    if (!std::isfinite(fraction))
        fraction = 0;
    // The minimum applies at a fraction of 0 too, and may exceed a very small available width;
    // paintEvent() cuts it to the track.
    return std::max(available * std::clamp(fraction, 0.0, 1.0), minimumFill);
}

double FlowProgressBar::shownFraction() const
{
    const double shown = currentFraction();
    return std::isfinite(shown) ? std::clamp(shown, 0.0, 1.0) : 0.0;
}

void FlowProgressBar::refreshFill()
{
    const double to = shownFraction();
    if (!isVisible()) {
        // Off screen there is nothing to ease: it shows where it stands when it comes.
        m_fill.stop();
        m_drawn = to;
        return;
    }
    // Already easing to this value; starting again would restart the easing curve on every call.
    if (m_fill.state() == QAbstractAnimation::Running && m_fill.endValue().toDouble() == to)
        return;
    m_fill.stop();
    // The bar need not move, but its colour or percentage may have changed, so it is still
    // repainted.
    if (to == m_drawn) {
        update();
        return;
    }
    // Starting from what is on screen lets a new target take over in mid-animation without a jump.
    m_fill.setStartValue(m_drawn);
    m_fill.setEndValue(to);
    m_fill.start();
}

void FlowProgressBar::setCaption(const QString& caption)
{
    m_caption = ShownText::line(caption);
    update();
}

void FlowProgressBar::setBusyLabel(std::optional<QString> label)
{
    // No label clears the old one.
    m_busyLabel = label ? std::optional<QString>(ShownText::line(*label)) : std::nullopt;
    update();
}

void FlowProgressBar::setRange(double base, double target)
{
    m_base = base;
    m_target = target;
    refreshFill();
}

void FlowProgressBar::setSince(std::optional<QDateTime> since)
{
    m_since = std::move(since);
    updateFrames();
    refreshFill();
}

void FlowProgressBar::setTau(double tau)
{
    m_tau = tau;
    refreshFill();
}

void FlowProgressBar::setDone(bool done)
{
    m_done = done;
    updateFrames();
    refreshFill();
}

void FlowProgressBar::setClock(Clock clock)
{
    // Must be callable, since refreshFill() calls it at once.
    m_clock = std::move(clock);
    refreshFill();
}

double FlowProgressBar::currentFraction() const
{
    return fraction(m_base, m_target, m_since, m_tau, m_done, m_clock());
}

QString FlowProgressBar::percentText() const
{
    // std::round takes halves away from zero.
    return QString::number(qint64(std::round(currentFraction() * 100))) + QLatin1Char('%');
}

QSize FlowProgressBar::sizeHint() const
{
    // The two fonts differ in size, so the text row takes the taller one.
    const qreal text = std::max(QFontMetricsF(captionFont()).height(), QFontMetricsF(percentFont()).height());
    return {320, int(std::ceil(text + rowGap + barHeight))};
}

QSize FlowProgressBar::minimumSizeHint() const
{
    return {120, sizeHint().height()};
}

void FlowProgressBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Time may have passed while hidden with the timer stopped, so the bar jumps to its present
    // place.
    m_drawn = shownFraction();
    updateFrames();
}

void FlowProgressBar::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The widget no longer counts as visible here, so this stops the timer.
    updateFrames();
}

void FlowProgressBar::updateFrames()
{
    // Only a bar on screen that is moving needs new frames.
    if (isVisible() && m_since && !m_done)
        m_frames.start();
    else
        m_frames.stop();
}

void FlowProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = (m_done ? Theme::green : Theme::accent).on(this);
    const qreal textHeight = height() - rowGap - barHeight;
    const QRectF textRow(0, 0, width(), textHeight);

    const QString percent = percentText();
    painter.setFont(percentFont());
    painter.setPen(fill);
    // The percentage is measured first because the caption and busy label share what it leaves: at
    // a width of 320, a percentage 30 wide and a gap of 8 leave 282.
    const qreal percentWidth = QFontMetricsF(percentFont()).horizontalAdvance(percent);
    painter.drawText(textRow, Qt::AlignRight | Qt::AlignVCenter, percent);

    const qreal room = std::max<qreal>(width() - percentWidth - itemGap, 0);
    painter.setFont(captionFont());
    painter.setPen(Theme::textFaint.on(this));
    const QFontMetricsF captionMetrics(captionFont());
    const QString caption = captionMetrics.elidedText(m_caption.toUpper(), Qt::ElideRight, room);
    painter.drawText(textRow, Qt::AlignLeft | Qt::AlignVCenter, caption);
    if (m_busyLabel && m_since) {
        // Measured from the caption as elided, so the label follows the text really drawn; a
        // caption that fills the room leaves it none.
        const qreal left = captionMetrics.horizontalAdvance(caption) + itemGap;
        const qreal busyRoom = std::max<qreal>(room - left, 0);
        painter.setFont(busyFont());
        painter.setPen(Theme::accent.on(this));
        painter.drawText(QRectF(left, 0, busyRoom, textHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(busyFont()).elidedText(*m_busyLabel, Qt::ElideRight, busyRoom));
    }

    const QRectF track(0, height() - barHeight, width(), barHeight);
    QPainterPath trackPath;
    trackPath.addRoundedRect(track, barHeight / 2, barHeight / 2);
    painter.fillPath(trackPath, Theme::surfaceHi.on(this));
    QPainterPath bar;
    const qreal filled = std::min<qreal>(fillWidth(track.width(), m_drawn), track.width());
    bar.addRoundedRect(QRectF(track.topLeft(), QSizeF(filled, barHeight)), barHeight / 2, barHeight / 2);
    painter.fillPath(bar, fill);
}
