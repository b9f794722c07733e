/*
 * Measures and paints a fixed-size capsule around a short text, using one font for both so that
 * the text fits.
 */
#include "Views/Metrics/MetricOriginBadge.h"

#include "Views/Widgets/AppFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

MetricOriginBadge::MetricOriginBadge(const QString& text, const ThemeColor& token, QWidget* parent)
    : QWidget(parent), m_text(text), m_token(token)
{
    setFont(AppFonts::mono(9, QFont::Bold));
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Widths are rounded up so the text is not cut: an advance of 40.3 and a height of 11.2 give 41 +
// 12 = 53 by 12 + 4 = 16.
QSize MetricOriginBadge::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_text))) + 12, int(std::ceil(metrics.height())) + 4);
}

void MetricOriginBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    // Only this copy of the colour is made faint; the text asks the token again and is drawn at
    // full strength.
    QColor wash = m_token.on(this);
    wash.setAlphaF(0.1f);
    p.fillPath(capsule, wash);
    p.setPen(m_token.on(this));
    p.setFont(font());
    p.drawText(box, Qt::AlignCenter, m_text);
}
