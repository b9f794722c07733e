#pragma once

#include <QtGlobal>

class QPainter;
struct ThemeColor;
class QWidget;

// The plain card of small panels and rows: the whole widget filled with `surface` and outlined
// by a 1-point line in `borderSoft` on a rounded rectangle.
namespace OutlinedCard {

void paint(QWidget& widget, qreal radius);
void paint(QPainter& painter, const QWidget& widget, qreal radius);
// The same card in other colours.
void paint(QWidget& widget, qreal radius, const ThemeColor& fill, const ThemeColor& border);
void paint(QPainter& painter, const QWidget& widget, qreal radius, const ThemeColor& fill, const ThemeColor& border);

} // namespace OutlinedCard
