/*
 * Paints a sphere as an off-centre radial gradient with a blurred white ellipse on top, every
 * measure being a fraction of the side, so it scales as a whole. The widget gets its shadow once,
 * through DropShadow::apply in the constructor, and paintEvent draws only the sphere. Code
 * painting with the static methods calls paintShadow before paint, or the shadow would cover the
 * orb.
 */
#include "Views/Widgets/VarnelOrb.h"

#include "Views/Widgets/DropShadow.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

VarnelOrb::VarnelOrb(qreal size, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TranslucentBackground);
    QColor shadow = QColor::fromRgb(Theme::brandStart);
    shadow.setAlphaF(0.45);
    DropShadow::apply(this, shadow, 0.18 * size, QPointF(0, 0.06 * size));
}

QSize VarnelOrb::sizeHint() const
{
    const int side = qCeil(m_size);
    return {side, side};
}

VarnelOrb::Highlight VarnelOrb::highlightFor(qreal s)
{
    // At s = 100 this is a 32 by 19 ellipse with blur 3; below s = 20 the blur stays at 0.6.
    return {QSizeF(0.32 * s, 0.19 * s), qMax(0.03 * s, 0.6), -24.0, QPointF(-0.16 * s, -0.26 * s)};
}

void VarnelOrb::paint(QPainter& painter, const QRectF& box)
{
    const qreal s = box.width();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    // The sphere.
    QRadialGradient sphere(box.topLeft() + QPointF(0.32 * s, 0.26 * s), 0.72 * s);
    sphere.setColorAt(0.0, QColor(0xEF, 0xE4, 0xFF));
    sphere.setColorAt(1.0 / 3.0, QColor(0x9A, 0x6B, 0xFF));
    sphere.setColorAt(2.0 / 3.0, QColor(0x5B, 0x3B, 0xD6));
    sphere.setColorAt(1.0, QColor(0x2C, 0x1B, 0x7A));
    sphere.setSpread(QGradient::PadSpread);
    painter.setPen(Qt::NoPen);
    painter.setBrush(sphere);
    painter.drawEllipse(box);

    // The highlight: a blurred, tilted white ellipse towards the upper left.
    const Highlight h = highlightFor(s);
    // Moving before rotating keeps the offset itself untilted; the ellipse is then built around
    // the new origin.
    painter.translate(box.center() + h.centreOffset);
    painter.rotate(h.rotationDegrees);
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(QPointF(-h.size.width() / 2, -h.size.height() / 2), h.size));
    QColor white(Qt::white);
    white.setAlphaF(0.9 * 0.85);
    // A blur of radius r is a Gaussian of standard deviation r; the shadow painter takes
    // twice the deviation.
    DropShadow::paint(painter, ellipse, white, 2.0 * h.blurRadius, QPointF());
    painter.restore();
}

void VarnelOrb::paintShadow(QPainter& painter, const QRectF& box)
{
    const qreal s = box.width();
    QPainterPath circle;
    circle.addEllipse(box);
    QColor shadow = QColor::fromRgb(Theme::brandStart);
    // Opacity, blur and offset repeat the constructor's values; change both together so the two
    // shadows match.
    shadow.setAlphaF(0.45);
    DropShadow::paint(painter, circle, shadow, 0.18 * s, QPointF(0, 0.06 * s));
}

void VarnelOrb::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal side = m_size;
    // A fractional size is centred in the rounded-up widget: 30.5 in 31 leaves 0.25 on each side.
    paint(painter, QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side));
}
