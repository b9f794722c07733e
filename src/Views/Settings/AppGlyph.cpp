/*
 * Paints a rounded tile with one letter, worked out once at construction, centred on it.
 */
#include "Views/Settings/AppGlyph.h"

#include "Models/Text/Graphemes.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>

AppGlyph::AppGlyph(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_letter(letterOf(text))
{
    setFixedSize(side, side);
}

QString AppGlyph::letterOf(const QString& text)
{
    // Cut first, then upper-cased: "ßa" gives "SS", while the other order would give "S".
    return Graphemes::left(text, 1).toUpper();
}

void AppGlyph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(tile, Theme::surfaceHi.on(this));
    // An empty text still leaves the bare tile, so the row keeps its alignment.
    if (m_letter.isEmpty())
        return;
    painter.setFont(AppFonts::inter(12, QFont::DemiBold));
    painter.setPen(Theme::ink.on(this));
    painter.drawText(rect(), Qt::AlignCenter, m_letter);
}
