/*
 * Draws one card-like row by hand on top of a plain button, so clicks, keyboard focus and the
 * disabled state come from the base class while the look comes from the paint routine. The size
 * hints and the painting both build on the same constants and on one shared text height, which
 * keeps the reserved space and the drawn parts in step. A row that cannot be opened is disabled
 * and loses its hand cursor, tooltip and arrow.
 */
#include "Views/ChatScreen/ChatArtifactsPanelRow.h"

#include "Models/Text/ShownText.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/FocusRing.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int insetX = 9;
constexpr int insetY = 7;
constexpr int tile = 30;
constexpr int gap = 10;
constexpr int lineGap = 2;
constexpr int arrow = 10;

QFont titleFont()
{
    return AppFonts::inter(12, QFont::DemiBold);
}

QFont subtitleFont()
{
    return AppFonts::inter(9.5);
}

// Height of the title and subtitle together with the gap between them. Sizing and painting both
// use it, so the centred text block fits the height the row asked for.
int textHeight()
{
    return QFontMetrics(titleFont()).height() + lineGap + QFontMetrics(subtitleFont()).height();
}

} // namespace

ChatArtifactsPanelRow::ChatArtifactsPanelRow(const QString& symbol, const QString& title, const QString& subtitle,
                                             bool openable, QWidget* parent)
    : QAbstractButton(parent), m_symbol(symbol), m_title(title), m_subtitle(subtitle), m_openable(openable)
{
    setText(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setEnabled(openable);
    if (openable) {
        setCursor(Qt::PointingHandCursor);
        PlainToolTip::set(*this, QStringLiteral("Open ") + title);
    }
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
}

QSize ChatArtifactsPanelRow::sizeHint() const
{
    // The width is 18 + 30 + 10 + 120 + 8 + 10 = 196, where 120 is the room wished for text. The
    // height follows the tile or the text, whichever is taller.
    return {2 * insetX + tile + gap + 120 + 8 + arrow, 2 * insetY + std::max(tile, textHeight())};
}

QSize ChatArtifactsPanelRow::minimumSizeHint() const
{
    // Without the 120 for text the width is 76, at which the text width in paintEvent comes out as
    // exactly 0.
    return {2 * insetX + tile + gap + 8 + arrow, sizeHint().height()};
}

void ChatArtifactsPanelRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-wide outline on pixels, so it stays sharp and is not cut
    // at the widget's edge.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(card, 10, 10);
    p.fillPath(outline, Theme::surface.on(this));
    p.setPen(QPen(Theme::borderSoft.on(this), 1));
    p.drawPath(outline);

    const int middle = height() / 2;
    const QRectF tileRect(insetX, middle - tile / 2.0, tile, tile);
    QPainterPath tilePath;
    tilePath.addRoundedRect(tileRect, 9, 9);
    p.fillPath(tilePath, Theme::infoSurface.on(this));
    Symbols::paint(p, QRectF(tileRect.center() - QPointF(6.5, 6.5), QSizeF(13, 13)), m_symbol, Theme::accent.on(this));

    const int textLeft = insetX + tile + gap;
    const int arrowLeft = width() - insetX - arrow;
    // Clamped because a row narrower than its minimum would otherwise give a negative width.
    const int textWidth = std::max(0, arrowLeft - 8 - textLeft);
    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics subtitleMetrics(subtitleFont());
    const int top = middle - textHeight() / 2;
    p.setFont(titleFont());
    p.setPen(Theme::textPrimary.on(this));
    p.drawText(QRect(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               titleMetrics.elidedText(ShownText::line(m_title), Qt::ElideRight, textWidth));
    p.setFont(subtitleFont());
    p.setPen(Theme::textFaint.on(this));
    p.drawText(QRect(textLeft, top + titleMetrics.height() + lineGap, textWidth, subtitleMetrics.height()),
               Qt::AlignLeft | Qt::AlignVCenter,
               subtitleMetrics.elidedText(ShownText::line(m_subtitle), Qt::ElideRight, textWidth));
    if (m_openable)
        Symbols::paint(p, QRectF(arrowLeft, middle - arrow / 2.0, arrow, arrow), u"arrow.up.right",
                       Theme::textFaint.on(this));
    FocusRing::paint(p, *this, card, 10);
}
