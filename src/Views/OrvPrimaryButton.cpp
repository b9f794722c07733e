/*
 * Paints a gradient capsule with a drop shadow, both following one "enabled look".
 * `setLookEnabled` overrides that look without changing whether the button takes clicks, and
 * `resetLookEnabled` removes the override. The shadow is applied apart from the painting, so
 * whatever changes the look has to call `updateShadow` as well as cause a repaint.
 */
#include "Views/OrvPrimaryButton.h"

#include "Views/AppFonts.h"
#include "Views/DropShadow.h"
#include "Views/Theme.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int verticalPadding = 12;
}

OrvPrimaryButton::OrvPrimaryButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setFont(AppFonts::system(13, QFont::Bold));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    updateShadow();
}

void OrvPrimaryButton::setLookEnabled(bool enabled)
{
    // While no override is set, the comparison is false for either value, so the first call is
    // stored even if the look stays the same.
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

QSize OrvPrimaryButton::sizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + fm.height(), fm.height() + 2 * verticalPadding};
}

// The minimum equals the preferred size, so a layout that respects it does not squeeze the text.
QSize OrvPrimaryButton::minimumSizeHint() const
{
    return sizeHint();
}

void OrvPrimaryButton::changeEvent(QEvent* event)
{
    // The shadow is not drawn in `paintEvent`, so the repaint that follows an enabled change would
    // leave it at its old strength. The base class still gets the event.
    if (event->type() == QEvent::EnabledChange)
        updateShadow();
    QPushButton::changeEvent(event);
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
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2.0, box.height() / 2.0);
    // The pressed fade multiplies the opacity already set, so a button that looks disabled fades
    // further. The restore confines it to the fill, and the text is drawn without it.
    painter.save();
    if (isDown())
        painter.setOpacity(painter.opacity() * pressedOpacity);
    painter.fillPath(capsule, Theme::brandGradient(box));
    painter.restore();
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(box, Qt::AlignCenter, text());
}
