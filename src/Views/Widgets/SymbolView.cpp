/*
 * The colour comes from a fixed colour, a token or the palette, in that order, and is looked up at
 * each paint.
 */
#include "Views/Widgets/SymbolView.h"

#include "Views/Widgets/Symbols.h"

#include <QPainter>
#include <QtMath>

SymbolView::SymbolView(QString name, qreal points, QWidget* parent)
    : QWidget(parent)
    , m_name(std::move(name))
    , m_points(points)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolView::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    update();
}

void SymbolView::setPoints(qreal points)
{
    m_points = points;
    // The size hint follows m_points, so the layout has to be told as well.
    updateGeometry();
    update();
}

void SymbolView::setColor(const ThemeColor& token)
{
    m_token = token;
    // Each setColor clears the other's value; a fixed colour left here would win over the new
    // token in color().
    m_fixed.reset();
    update();
}

void SymbolView::setColor(const QColor& fixed)
{
    m_fixed = fixed;
    m_token.reset();
    update();
}

QColor SymbolView::color() const
{
    if (m_fixed)
        return *m_fixed;
    if (m_token)
        return m_token->on(this);
    return palette().color(foregroundRole());
}

QSize SymbolView::sizeHint() const
{
    const int side = qCeil(m_points);
    return {side, side};
}

void SymbolView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A widget smaller than m_points shrinks the symbol: 16 points in 12 × 20 are drawn 12 wide, 4
    // from the top.
    const qreal side = qMin<qreal>(m_points, qMin(width(), height()));
    const QRectF box((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    Symbols::paint(painter, box, m_name, color());
}
