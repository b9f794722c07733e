/*
 * Paints a switch from the checked, enabled and focus state that QAbstractButton keeps; the
 * position is read at paint time, with no copy of it here.
 */
#include "Views/Widgets/ToggleSwitch.h"

#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal knobInset = 2;

} // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const
{
    return {trackWidth, trackHeight};
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.45);
    // The track keeps its size and is centred if a layout makes the widget larger: at 44 × 30 it
    // starts at (5, 5).
    const QRectF track = QRectF(0, 0, trackWidth, trackHeight)
                             .translated((width() - trackWidth) / 2.0, (height() - trackHeight) / 2.0);
    QPainterPath capsule;
    capsule.addRoundedRect(track, track.height() / 2, track.height() / 2);
    p.fillPath(capsule, (isChecked() ? Theme::green : Theme::border).on(this));
    if (hasFocus()) {
        p.setPen(QPen(Theme::accent.on(this), 2));
        p.drawPath(capsule);
    }
    const qreal side = track.height() - 2 * knobInset;
    // With a 20 high track the knob is 20 - 2 * 2 = 16 across; its left edge lies 2 from the
    // track's left when off and 34 - 2 - 16 = 16 when on.
    const qreal x = isChecked() ? track.right() - knobInset - side : track.left() + knobInset;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(Qt::white));
    p.drawEllipse(QRectF(x, track.top() + knobInset, side, side));
}
