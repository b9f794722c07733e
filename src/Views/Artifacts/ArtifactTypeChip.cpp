/*
 * Paints a filter chip by hand and sizes it from its label. Whether it is selected is a flag of
 * its own, not the button's checked state, so a click alone changes nothing here: the owner
 * answers it by calling setSelected(), which renews the tooltip, the accessible description and
 * the picture together.
 */
#include "Views/Artifacts/ArtifactTypeChip.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/FocusRing.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int horizontalPadding = 9;
constexpr int verticalPadding = 4;
} // namespace

ArtifactTypeChip::ArtifactTypeChip(const QString& key, const QString& label, QWidget* parent)
    : QAbstractButton(parent), m_key(key)
{
    setText(label);
    setFont(AppFonts::inter(10.5, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The flag is false already; the call is there for the tooltip, which is made from text() and
    // so needs the label set first.
    setSelected(false);
}

void ArtifactTypeChip::setSelected(bool selected)
{
    m_selected = selected;
    PlainToolTip::set(*this, selected ? QStringLiteral("Show every file again")
                                      : QStringLiteral("Show only ") + text().toLower());
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    update();
}

QSize ArtifactTypeChip::sizeHint() const
{
    const QFontMetrics metrics(font());
    // A label 40 wide in a font 13 high gives a chip of 58 by 21.
    return QSize(metrics.horizontalAdvance(text()) + 2 * horizontalPadding, metrics.height() + 2 * verticalPadding);
}

void ArtifactTypeChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    // A radius of half the height turns both ends into half circles.
    capsule.addRoundedRect(area, area.height() / 2, area.height() / 2);
    if (m_selected) {
        p.fillPath(capsule, Theme::accent.on(this));
    } else {
        p.fillPath(capsule, Theme::surface.on(this));
        p.setPen(QPen(Theme::borderSoft.on(this), 1));
        p.drawPath(capsule);
    }
    p.setPen(m_selected ? QColor(Qt::white) : Theme::textSecondary.on(this));
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
    FocusRing::paint(p, *this, area, area.height() / 2);
}
