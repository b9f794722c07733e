#include "Views/Widgets/HeaderPillButton.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal symbolPoints = 12;
constexpr int pillHeight = 26;
constexpr int horizontalPadding = 10;
constexpr int gap = 5;

} // namespace

HeaderPillButton::HeaderPillButton(QWidget* parent) : QAbstractButton(parent)
{
    setFont(AppFonts::inter(12, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void HeaderPillButton::changed()
{
    updateGeometry();
    update();
}

void HeaderPillButton::setSymbol(const QString& symbol)
{
    m_icon = symbol;
    changed();
}

void HeaderPillButton::setTint(const ThemeColor& tint)
{
    m_tint = tint;
    update();
}

void HeaderPillButton::setProminent(bool prominent)
{
    m_prominent = prominent;
    update();
}

void HeaderPillButton::setBusy(bool busy)
{
    m_busy = busy;
    update();
}

void HeaderPillButton::setCompact(bool compact)
{
    m_compact = compact;
    changed();
}

QSize HeaderPillButton::sizeHint() const
{
    const int textWidth = m_compact ? 0 : gap + QFontMetrics(font()).horizontalAdvance(text());
    return {2 * horizontalPadding + int(symbolPoints) + textWidth, pillHeight};
}

void HeaderPillButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.6);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    const QColor tint = m_tint.on(this);
    if (m_prominent) {
        QColor wash = Theme::accent.on(this);
        wash.setAlphaF(0.16f);
        p.fillPath(capsule, wash);
    } else {
        p.fillPath(capsule, Theme::surface.on(this));
    }
    p.setPen(QPen(Theme::border.on(this), 1));
    p.drawPath(capsule);

    const QRectF symbol(horizontalPadding, (box.height() - symbolPoints) / 2 + 0.5, symbolPoints, symbolPoints);
    if (m_busy) {
        p.setPen(QPen(tint, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(symbol.adjusted(1, 1, -1, -1), 90 * 16, -270 * 16);
    } else {
        Symbols::paint(p, symbol, m_icon, m_prominent ? Theme::accent.on(this) : tint);
    }
    if (!m_compact) {
        p.setFont(font());
        p.setPen(m_prominent ? Theme::textPrimary.on(this) : tint);
        p.drawText(QRectF(symbol.right() + gap, 0, width() - symbol.right() - gap, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text());
    }
}
