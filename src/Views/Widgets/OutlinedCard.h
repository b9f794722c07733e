#pragma once

#include <QtGlobal>

#include <optional>

class QColor;
class QPainter;
class QPen;
class QRectF;
struct ThemeColor;
class QWidget;

// The outlined card of the kit, the one way a rounded frame is drawn: a rounded rectangle
// inset by half a point (its 1-point outline on whole pixels), filled and then outlined. By
// default the whole widget in `surface`, outlined in `borderSoft`. A capsule is the card
// whose radius is half its inset height. The painter's state is kept.
namespace OutlinedCard {

void paint(QWidget& widget, qreal radius);
void paint(QPainter& painter, const QWidget& widget, qreal radius);
// The same card in other colours.
void paint(QWidget& widget, qreal radius, const ThemeColor& fill, const ThemeColor& border);
void paint(QPainter& painter, const QWidget& widget, qreal radius, const ThemeColor& fill, const ThemeColor& border);
// The card on `box` (inset by half a point), with or without a fill, outlined by `outline`.
void paint(QPainter& painter, const QRectF& box, qreal radius, const std::optional<QColor>& fill, const QPen& outline);

} // namespace OutlinedCard
