/*
 * Paints the filled button and keeps its shadow in step with its enabled look. That look can
 * change through the setters or through an EnabledChange event, so both lead to updateShadow().
 * Painting reads the same look for its opacity.
 */
#include "Views/Widgets/OrvPrimaryButton.h"

#include "Views/Widgets/DropShadow.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/FocusRing.h"

#include <QEvent>
#include <QPainter>

OrvPrimaryButton::OrvPrimaryButton(const QString& text, QWidget* parent)
    : OrvCapsuleButton(text, QFont::Bold, parent)
{
    setAttribute(Qt::WA_Hover);
    updateShadow();
}

void OrvPrimaryButton::setLookEnabled(bool enabled)
{
    // An unset override equals neither true nor false, so the first call stores its value even if
    // the look stays the same.
    if (m_lookEnabled == enabled)
        return;
    m_lookEnabled = enabled;
    updateShadow();
    update();
}

void OrvPrimaryButton::resetLookEnabled()
{
    m_lookEnabled.reset();
    updateShadow();
    update();
}

void OrvPrimaryButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        updateShadow();
    OrvCapsuleButton::changeEvent(event);
}

void OrvPrimaryButton::updateShadow()
{
    QColor shadow = QColor::fromRgb(Theme::brandStart);
    shadow.setAlphaF(lookEnabled() ? shadowOpacity : disabledShadowOpacity);
    DropShadow::apply(this, shadow, 10, QPointF(0, 5));
}

void OrvPrimaryButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(lookEnabled() ? 1.0 : disabledOpacity);
    const QRectF box = QRectF(rect());
    // Confines the pressed fade to the fill: pressed with the disabled look, the fill is drawn at
    // 0.5 × 0.88 = 0.44 and the label at 0.5.
    painter.save();
    if (isDown())
        painter.setOpacity(painter.opacity() * pressedOpacity);
    painter.fillPath(capsule(box), Theme::brandGradient(box));
    painter.restore();
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(box, Qt::AlignCenter, text());
    FocusRing::paint(painter, *this, box, box.height() / 2);
}
