/*
 * Mixes child widgets with hand-painted parts: the symbol and texts are widgets, while the card,
 * its outline, the symbol's tile and the radio mark are drawn in paintEvent(), beneath them. The
 * layout sets aside the room the painted parts take, so the constructor and paintEvent() must keep
 * using the same sizes. A change of selection recolours the symbol directly and leaves the rest to
 * a repaint.
 */
#include "Views/Settings/SettingsChoiceCard.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int tileSide = 32;
constexpr int radioSide = 16;
constexpr int padding = 14;

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

} // namespace

SettingsChoiceCard::SettingsChoiceCard(const QString& systemImage, const QString& title, const QString& subtitle,
                                       bool selected, QWidget* parent)
    : LaidOutButton(parent)
    , m_selected(selected)
{
    setText(title);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(12);
    // The tile is painted under the symbol; the symbol sits centred in a box of the tile's size.
    m_tile = new QWidget(this);
    m_tile->setFixedSize(tileSide, tileSide);
    auto* centred = new QHBoxLayout(m_tile);
    centred->setContentsMargins(0, 0, 0, 0);
    m_symbol = new SymbolView(systemImage, 14, m_tile);
    centred->addWidget(m_symbol, 0, Qt::AlignCenter);
    row->addWidget(m_tile, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new ThemedLabel(title, AppFonts::inter(13.5, QFont::DemiBold), Theme::textPrimary, this);
    m_subtitle = new ClampedLabel(subtitle, AppFonts::inter(11.5), Theme::textSecondary, 2, this);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    row->addSpacing(8);
    // Holds the place of the radio mark, which is painted and not a widget. On a card 300 wide the
    // mark spans x 270 to 286 (300 - 14 - 16, then 16 more), which is just this gap before the
    // right margin.
    row->addSpacing(radioSide);
    passClicks({m_tile, m_symbol, m_title, m_subtitle});
    // setSelected() returns early when the state stays the same, so the starting colour has to be
    // set here.
    m_symbol->setColor(selected ? Theme::green : Theme::textSecondary);
}

void SettingsChoiceCard::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    m_symbol->setColor(selected ? Theme::green : Theme::textSecondary);
    update();
}

void SettingsChoiceCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor green = Theme::green.on(this);
    const QRectF outer = QRectF(rect());
    QPainterPath shape;
    shape.addRoundedRect(outer, 14, 14);
    painter.fillPath(shape, Theme::surface.on(this));
    const qreal line = m_selected ? 1.5 : 1.0;
    painter.setPen(QPen(m_selected ? green : Theme::border.on(this), line));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so an outline on the very edge would lose its outer half.
    // Selected, the line is 1.5 wide: the path moves in by 0.75 and its radius drops to 13.25,
    // which keeps the line's outer edge on the card's 14 corner.
    const qreal inset = line / 2;
    painter.drawRoundedRect(outer.adjusted(inset, inset, -inset, -inset), 14 - inset, 14 - inset);

    // The symbol's tile.
    const QRectF tile = QRectF(m_tile->geometry());
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_selected ? withAlpha(green, 0.16) : Theme::surfaceHi.on(this));
    // `m_tile` is a direct child of the card, so its geometry is already in the card's
    // coordinates.
    painter.drawRoundedRect(tile, 8, 8);

    // The radio mark at the right end, centred on the row.
    const QRectF ring(width() - padding - radioSide, (height() - radioSide) / 2.0, radioSide, radioSide);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(m_selected ? green : Theme::border.on(this), 1.5));
    // Half of the 1.5 pen again, so that the ring stays inside its 16 by 16 box.
    painter.drawEllipse(ring.adjusted(0.75, 0.75, -0.75, -0.75));
    if (m_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(green);
        // The 8 by 8 dot starts 4 left of and 4 above the ring's centre, which centres it.
        painter.drawEllipse(QRectF(ring.center() - QPointF(4, 4), QSizeF(8, 8)));
    }
}
