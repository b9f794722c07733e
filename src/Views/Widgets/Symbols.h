#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <QStringView>

#include <optional>

class QPainter;
class QRectF;

// The one table from the system symbol names the screens use ("sparkles",
// "person.crop.circle", "xmark.circle.fill", …) to glyphs of the Material Icons font, and the
// ways to draw them. A symbol is drawn in one colour: pass the current text colour of the view
// (a Theme token resolved on the widget, or its palette's text colour) so it follows the
// appearance; SymbolView does that by itself. A name missing from the table draws nothing.
namespace Symbols {

// The glyph for a symbol name; nothing when the table does not know the name.
std::optional<char16_t> glyph(QStringView name);
bool contains(QStringView name);
// Every name the table knows, sorted.
QStringList names();

// The icon font at `points` layout points (the glyph fills a square of that side).
QFont font(qreal points);

// Draws the symbol centred in `rect`, sized to the rect's shorter side.
void paint(QPainter& painter, const QRectF& rect, QStringView name, const QColor& color);
// The symbol as a square pixmap of `points` layout points, tinted `color`. Cached.
QPixmap pixmap(QStringView name, const QColor& color, qreal points, qreal devicePixelRatio = 1.0);
// The symbol as an icon (1× and 2× pixmaps) for buttons, menus and actions.
QIcon icon(QStringView name, const QColor& color, qreal points);

} // namespace Symbols
