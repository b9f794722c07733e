/*
 * Draws a symbol and a caption as one centred group inside a rounded card. The size hints and the
 * painting share the same padding, icon and gap values, so the hinted width is what the full
 * caption needs; with less room, painting shortens the caption with an ellipsis.
 */
#include "Views/Sidebar/SidebarCreateLabel.h"

#include "Models/Text/ShownText.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {
constexpr qreal iconPoints = 12.5;
constexpr qreal gap = 6;
constexpr qreal padding = 8;
} // namespace

SidebarCreateLabel::SidebarCreateLabel(QString icon, const QString& title, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(std::move(icon))
{
    setText(title);
    setFont(AppFonts::inter(12.5, QFont::Medium));
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(32);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SidebarCreateLabel::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Measures the same ShownText::line form that is painted, and rounds up so that a lost
    // fraction does not elide the caption.
    return {qCeil(2 * padding + iconPoints + gap + metrics.horizontalAdvance(ShownText::line(text()))), 32};
}

QSize SidebarCreateLabel::minimumSizeHint() const
{
    // Leaves 16 for the caption: 16 + 12.5 + 6 + 16 = 50.5, rounded up to 51.
    return {qCeil(2 * padding + iconPoints + gap + 16), 32};
}

void SidebarCreateLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
    painter.fillPath(shape, Theme::surfaceHi.on(this));
    painter.setPen(QPen(Theme::borderSoft.on(this), 1));
    painter.drawPath(shape);

    const QFontMetricsF metrics(font());
    // At width 120 the caption gets 120 - 16 - 12.5 - 6 = 85.5; in a very narrow widget this goes
    // negative, hence the clamp to 0 below.
    const qreal room = width() - 2 * padding - iconPoints - gap;
    const QString caption = metrics.elidedText(ShownText::line(text()), Qt::ElideRight, qMax<qreal>(0, room));
    const qreal contentWidth = iconPoints + gap + metrics.horizontalAdvance(caption);
    const qreal x = (width() - contentWidth) / 2.0;
    const QColor ink = Theme::textPrimary.on(this);
    Symbols::paint(painter, QRectF(x, (height() - iconPoints) / 2.0, iconPoints, iconPoints), m_icon, ink);
    painter.setFont(font());
    painter.setPen(ink);
    painter.drawText(QRectF(x + iconPoints + gap, 0, metrics.horizontalAdvance(caption) + 1, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, caption);
}
