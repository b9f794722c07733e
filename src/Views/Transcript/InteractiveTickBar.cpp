/*
 * Maps a scroll position and the pointer to a column of ticks, and pointer presses and drags to
 * jumps between conversation sections. Positions along the bar are fractions from 0 to 1, shared
 * by ticks, sections and tooltip. Mouse events set the hover and drag flags through
 * setActiveState, store the cursor, repaint and then emit pointerChanged, so a listener reads the
 * new state. The scroll position comes in through setProgress; a drag doesn't change it here but
 * calls the jump callback.
 */
#include "Views/Transcript/InteractiveTickBar.h"

#include "Views/Widgets/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

struct Widths {
    int idle;
    int active;
};

Widths widthsOf(InteractiveTickBar::TickKind kind)
{
    switch (kind) {
    case InteractiveTickBar::TickKind::cursor: return {18, 18};
    case InteractiveTickBar::TickKind::thumb: return {13, 16};
    case InteractiveTickBar::TickKind::other: break;
    }
    return {7, 9};
}

} // namespace

InteractiveTickBar::InteractiveTickBar(QWidget* parent) : QWidget(parent)
{
    // Without tracking, moves would arrive only while a button is held, and hovering would mark no
    // tick.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setFixedWidth(barWidth);
    m_activeAnimation = new QVariantAnimation(this);
    m_activeAnimation->setDuration(activeAnimationMs);
    m_activeAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_activeAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_activeAmount = value.toDouble();
        update();
    });
}

void InteractiveTickBar::setProgress(double progress, double thumbRatio)
{
    if (progress == m_progress && thumbRatio == m_thumbRatio)
        return;
    m_progress = progress;
    m_thumbRatio = thumbRatio;
    update();
    // The tooltip falls back to the scroll position only when there is no cursor, so only then
    // does a scroll move it.
    if (active() && !m_cursor)
        Q_EMIT pointerChanged();
}

void InteractiveTickBar::setSections(QList<ChatSection> sections)
{
    m_sections = std::move(sections);
    if (active())
        Q_EMIT pointerChanged();
}

QList<InteractiveTickBar::Tick> InteractiveTickBar::ticks(double height, bool active, double progress,
                                                          double thumbRatio, std::optional<double> cursor)
{
    const int count = std::max(minimumTicks, int(height / pointsPerTick));
    // The thumb is centred on the progress and spans at least 0.06 of the bar: progress 0.5 with
    // ratio 0.2 marks the ticks from 0.4 to 0.6, with ratio 0.01 those from 0.47 to 0.53.
    const double half = std::max(thumbRatio, 0.06) / 2;
    QList<Tick> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double p = count < 2 ? 0 : double(i) / double(count - 1);
        Tick tick;
        tick.position = p;
        // The cursor wins over the thumb. With 50 ticks the steps are about 0.0204, so a reach of
        // 0.012 to each side catches one tick, or two when the pointer is near the middle between
        // them.
        if (cursor && std::abs(p - *cursor) < cursorReach)
            tick.kind = TickKind::cursor;
        else if (progress - half <= p && p <= progress + half)
            tick.kind = TickKind::thumb;
        const Widths widths = widthsOf(tick.kind);
        tick.width = active ? widths.active : widths.idle;
        out.append(tick);
    }
    return out;
}

std::optional<ChatSection> InteractiveTickBar::section(const QList<ChatSection>& sections, double y)
{
    if (sections.isEmpty())
        return std::nullopt;
    // Ranges exclude their end, so a y on a shared border belongs to the later section; a gap or
    // the very bottom falls through to the last one.
    for (const ChatSection& s : sections)
        if (s.start <= y && y < s.end)
            return s;
    return sections.constLast();
}

double InteractiveTickBar::tooltipTop(double height, double y)
{
    // In a bar 400 high, y 0.5 gives 173, y 0 gives 0 and y 1 gives 346 instead of 373. A bar
    // lower than 54 always gives 0.
    return std::min(std::max(height * y - 27, 0.0), std::max(height - 54, 0.0));
}

double InteractiveTickBar::columnTop(double height)
{
    // The count must match the one in ticks(). A bar 450 high has 50 ticks, which take 49 * 7 + 2
    // = 345 points, so the column starts at 52.5.
    const int count = std::max(minimumTicks, int(height / pointsPerTick));
    return (height - ((count - 1) * tickSpacing + tickHeight)) / 2;
}

std::optional<ChatSection> InteractiveTickBar::tooltipSection() const
{
    if (!active())
        return std::nullopt;
    return section(m_sections, m_cursor.value_or(m_progress));
}

void InteractiveTickBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QList<Tick> ticks = InteractiveTickBar::ticks(height(), active(), m_progress, m_thumbRatio, m_cursor);
    const QColor strong = Theme::textSecondary.on(this);
    QColor faint = Theme::textFaint.on(this);
    faint.setAlphaF(float(0.3 + 0.2 * m_activeAmount));
    const double top = columnTop(height());
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        const Tick& tick = ticks.at(i);
        const Widths widths = widthsOf(tick.kind);
        // Widths are blended from the animated amount instead of taken from tick.width, which
        // knows only the two end states. A thumb tick halfway is 14.5 wide.
        const double width = widths.idle + (widths.active - widths.idle) * m_activeAmount;
        p.setBrush(tick.kind == TickKind::other ? faint : strong);
        p.drawRoundedRect(QRectF(barWidth - width, top + double(i) * tickSpacing, width, tickHeight), 1, 1);
    }
}

void InteractiveTickBar::resetPointer()
{
    m_hovering = false;
    m_dragging = false;
    m_cursor.reset();
    // Stopped first, so that no later step overwrites the zero.
    m_activeAnimation->stop();
    m_activeAmount = 0;
    update();
    Q_EMIT pointerChanged();
}

double InteractiveTickBar::fractionAt(double y) const
{
    // Clamped because a drag keeps sending positions from outside the bar.
    return height() > 0 ? std::clamp(y / double(height()), 0.0, 1.0) : 0.0;
}

void InteractiveTickBar::setActiveState(bool hovering, bool dragging)
{
    const bool wasActive = active();
    m_hovering = hovering;
    m_dragging = dragging;
    // Going from hover to drag leaves the bar active and starts no motion. A real change begins at
    // the current amount, so reversing midway doesn't jump.
    if (active() != wasActive) {
        m_activeAnimation->stop();
        m_activeAnimation->setStartValue(m_activeAmount);
        m_activeAnimation->setEndValue(active() ? 1.0 : 0.0);
        m_activeAnimation->start();
    }
}

void InteractiveTickBar::scrub(double y)
{
    setActiveState(m_hovering, true);
    const double f = fractionAt(y);
    m_cursor = f;
    update();
    Q_EMIT pointerChanged();
    // Runs for each move of a drag, also within the same section.
    if (const std::optional<ChatSection> at = section(m_sections, f); at && m_onJump)
        m_onJump(at->id);
}

void InteractiveTickBar::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton && m_dragging) {
        setActiveState(rect().contains(event->position().toPoint()), true);
        scrub(event->position().y());
        return;
    }
    setActiveState(true, m_dragging);
    m_cursor = fractionAt(event->position().y());
    update();
    Q_EMIT pointerChanged();
}

void InteractiveTickBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setActiveState(true, true);
    scrub(event->position().y());
}

void InteractiveTickBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    // Released inside, the bar stays active as hovered and keeps its cursor; outside it goes idle.
    setActiveState(inside, false);
    if (!inside)
        m_cursor.reset();
    update();
    Q_EMIT pointerChanged();
}

void InteractiveTickBar::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_dragging) {
        m_hovering = false;
        return; // the drag goes on outside the bar
    }
    setActiveState(false, false);
    m_cursor.reset();
    update();
    Q_EMIT pointerChanged();
}
