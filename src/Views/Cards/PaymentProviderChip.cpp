/*
 * Draws a processor chip by hand as a capsule with two texts side by side. The size hint and the
 * painting measure with the same fonts, paddings and gap, and the fixed size policy holds the chip
 * to that hint; changing one side alone would clip or misplace the text.
 */
#include "Views/Cards/PaymentProviderChip.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/FocusRing.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int horizontalPadding = 13;
constexpr int verticalPadding = 7;
constexpr int gap = 6;

QFont nameFont()
{
    return AppFonts::inter(12, QFont::Bold);
}

QFont effortFont()
{
    return AppFonts::inter(10.5, QFont::DemiBold);
}
} // namespace

PaymentProviderChip::PaymentProviderChip(const QString& name, const QString& effort, QWidget* parent)
    : QAbstractButton(parent), m_effort(effort)
{
    setText(name);
    setCheckable(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(name);
}

// The chip is not checkable, so a click does not change this flag; the owner sets it. The
// accessible description carries the state for screen readers, which cannot see the fill.
void PaymentProviderChip::setActive(bool active)
{
    m_active = active;
    setAccessibleDescription(active ? QStringLiteral("selected") : QString());
    update();
}

QSize PaymentProviderChip::sizeHint() const
{
    const QFontMetrics name(nameFont());
    const QFontMetrics effort(effortFont());
    // With a name 60 wide, an effort text 50 wide and line heights of 15 and 13, the width is 60 +
    // 6 + 50 + 26 = 142 and the height 15 + 14 = 29.
    const int width = name.horizontalAdvance(text()) + gap + effort.horizontalAdvance(m_effort);
    return QSize(width + 2 * horizontalPadding, std::max(name.height(), effort.height()) + 2 * verticalPadding);
}

void PaymentProviderChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.6);
    // The half-pixel inset keeps the antialiased edge inside the widget. A radius of half the
    // height makes the ends round: 29 high gives an area of 28 and a radius of 14.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(area, area.height() / 2, area.height() / 2);
    p.fillPath(capsule, (m_active ? Theme::ink : Theme::surfaceHi).on(this));
    const QColor label = (m_active ? Theme::inkText : Theme::ink).on(this);
    const QFontMetrics name(nameFont());
    QRect text = rect().adjusted(horizontalPadding, 0, -horizontalPadding, 0);
    p.setPen(label);
    p.setFont(nameFont());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, this->text());
    // The second text starts after the name and the gap: 13 + 60 + 6 = 79 for a name 60 wide.
    text.setLeft(text.left() + name.horizontalAdvance(this->text()) + gap);
    QColor dim = label;
    // On a disabled chip this multiplies with the painter's opacity, so the effort text ends up at
    // 0.72 × 0.6, about 0.43.
    dim.setAlphaF(0.72f);
    p.setPen(dim);
    p.setFont(effortFont());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_effort);
    FocusRing::paint(p, *this, area, area.height() / 2);
}
