/*
 * Sizes and paints a small capsule label from one status value. setStatus stores the value and
 * requests layout or repaint, and color maps its tone to a theme colour. sizeHint and paintEvent
 * build on the same spacing constants, so a change to one of these moves the measured size and the
 * drawing together.
 */
#include "Views/SidePanel/LiveStatusPill.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

constexpr qreal dot = 6;
constexpr qreal gap = 5;
constexpr qreal across = 8;
constexpr qreal down = 3;

} // namespace

LiveStatusPill::LiveStatusPill(QWidget* parent)
    : QWidget(parent)
{
    QFont font = AppFonts::mono(9, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    setFont(font);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Clicks and hovers pass through to whatever lies beneath the pill.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LiveStatusPill::setStatus(const LiveBrowserStatus& status)
{
    if (status == m_status)
        return;
    // Taken before m_status changes, since sizeHint measures the text currently stored.
    const QSize before = sizeHint();
    m_status = status;
    if (sizeHint() != before)
        updateGeometry();
    update();
}

QColor LiveStatusPill::color() const
{
    switch (m_status.tone) {
    case LiveBrowserStatus::Tone::faint:
        return Theme::textFaint.on(this);
    case LiveBrowserStatus::Tone::signIn:
        return Theme::warning.on(this);
    case LiveBrowserStatus::Tone::live:
        break;
    }
    return Theme::green.on(this);
}

QSize LiveStatusPill::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const qreal text = metrics.horizontalAdvance(m_status.text);
    // Rounded up so that a fractional text width is not cut off: text 30.2 wide gives 8 + 6 + 5 +
    // 30.2 + 8 = 57.2, so 58.
    return QSize(qCeil(across + dot + gap + text + across), qCeil(down + qMax(dot, metrics.height()) + down));
}

void LiveStatusPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tone = color();
    QColor fill = tone;
    fill.setAlphaF(0.12);
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    painter.fillPath(capsule, fill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tone);
    painter.drawEllipse(QRectF(across, (height() - dot) / 2.0, dot, dot));
    painter.setPen(tone);
    painter.setFont(font());
    painter.drawText(QRectF(across + dot + gap, 0, width() - across - dot - gap, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, m_status.text);
}
