/*
 * Draws a count as text on a filled capsule; sizeHint and paintEvent both use the font set in the
 * constructor, so the box measured fits the text drawn.
 */
#include "Views/Widgets/UnreadBadge.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

UnreadBadge::UnreadBadge(qint64 count, QWidget* parent)
    : QWidget(parent)
    , m_count(count)
{
    setFont(AppFonts::mono(10, QFont::Bold));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize UnreadBadge::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const int width = qCeil(metrics.horizontalAdvance(text())) + 12;
    const int height = qCeil(metrics.height()) + 4;
    // Never narrower than tall: an advance of 5 and a font height of 14 give 17 by 18, widened to
    // an 18 by 18 circle.
    return {qMax(width, height), height};
}

void UnreadBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    const QRectF box(rect());
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(capsule, Theme::green.on(this));
    painter.setPen(Theme::inkText.on(this));
    painter.setFont(font());
    painter.drawText(box, Qt::AlignCenter, text());
}
