#pragma once

#include <QtGlobal>

class QPainter;
class QWidget;

// The plain card of small panels and rows: the whole widget filled with `surface` and outlined
// by a 1-point line in `borderSoft` on a rounded rectangle.
namespace OutlinedCard {

void paint(QWidget& widget, qreal radius);
void paint(QPainter& painter, const QWidget& widget, qreal radius);

} // namespace OutlinedCard
