#pragma once

class QPainter;
class QRectF;
class QWidget;

// The ring every focusable control of the application draws while it holds the keyboard
// focus: a 2-point line in `accent` just inside the control's rounded shape, with a hairline
// of `surface` inside it so that it stands out on filled controls too. It shows once the
// keyboard has moved the focus in the control's window (Tab, Shift+Tab, a shortcut), as
// Qt's own styles draw their focus frames: while only clicks and the program have moved
// it, no ring shows.
namespace FocusRing {

inline constexpr qreal lineWidth = 2;

// `widget` has the focus, and the keyboard has moved the focus in its window.
bool shows(const QWidget& widget);

// Draws the ring inside `shape`, a rounded rectangle with corners of `radius` (a capsule
// when the radius is half its height), when `widget` shows it; nothing otherwise. Call it
// last in the control's paint event.
void paint(QPainter& painter, const QWidget& widget, const QRectF& shape, qreal radius);

} // namespace FocusRing
