/*
 * Draws the graph in two separate steps: layout() turns nodes, name and size into plain rectangles
 * and cut texts, and paint() puts these on any painter. paintEvent() runs both for each repaint
 * with the widget's current size, so no layout is stored that could go stale. setGraph() therefore
 * only swaps the data and asks for a repaint. chipAt() measures the middle chip and the node chips
 * alike, and paint() has to use the same fonts as it did.
 */
#include "Views/Memory/MemGraphView.h"

#include "Models/Text/ShownText.h"

#include "Models/Memory/MemGraphLayout.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr qreal dotSide = 7;

// Used by both layout() and paint(). Drawing with another font than the one measured would make
// the text miss its box.
QFont labelFont()
{
    return AppFonts::inter(11, QFont::DemiBold);
}
QFont countFont()
{
    return AppFonts::inter(11, QFont::Bold);
}
QFont nameFont()
{
    return AppFonts::inter(12, QFont::Bold);
}

// A dot, a text and (when `count` is not empty) the count, `gap` apart, inset `padX` and
// `padY`, centred on `at`; the text cut at its end so that the chip fits in `maxWidth`.
MemGraphView::Chip chipAt(QPointF at, const QString& text, const QFont& textFont, const QString& count, qreal gap,
                          qreal padX, qreal padY, qreal maxWidth)
{
    const QFontMetricsF textMetrics(textFont);
    const QFontMetricsF countMetrics(countFont());
    const qreal countWidth = count.isEmpty() ? 0 : countMetrics.horizontalAdvance(count);
    // The width of everything but the label. A node chip with a count 10 wide takes 24 + 7 + 6 +
    // 16 = 53; the middle chip, with wider insets and no count, takes 30 + 7 + 7 = 44.
    const qreal fixed = 2 * padX + dotSide + gap + (count.isEmpty() ? 0 : gap + countWidth);
    MemGraphView::Chip chip;
    chip.count = count;
    // Prepared before measuring, so that the width belongs to the text that is drawn.
    chip.label = ShownText::line(text);
    qreal textWidth = textMetrics.horizontalAdvance(chip.label);
    // In a drawing 120 wide, a chip whose fixed part is 53 leaves its label 67. The lower bound of
    // 0 keeps the allowance from turning negative when the fixed part alone exceeds the width.
    if (fixed + textWidth > maxWidth) {
        // Whole pixels are what elidedText measures in.
        chip.label
            = textMetrics.elidedText(chip.label, Qt::ElideRight, std::max<qreal>(0, std::floor(maxWidth - fixed)));
        // The cut text is often narrower than its allowance; measuring again lets the frame fit it
        // closely.
        textWidth = textMetrics.horizontalAdvance(chip.label);
    }
    const qreal contentHeight = std::max({dotSide, textMetrics.height(), count.isEmpty() ? 0 : countMetrics.height()});
    const QSizeF size(fixed + textWidth, contentHeight + 2 * padY);
    chip.frame = QRectF(at - QPointF(size.width() / 2, size.height() / 2), size);
    qreal x = chip.frame.left() + padX;
    const qreal mid = at.y();
    chip.dot = QRectF(x, mid - dotSide / 2, dotSide, dotSide);
    x += dotSide + gap;
    chip.labelBox = QRectF(x, mid - textMetrics.height() / 2, textWidth, textMetrics.height());
    x += textWidth + gap;
    // Without a count the box stays a null rectangle, and the last step of x has no effect.
    if (!count.isEmpty())
        chip.countBox = QRectF(x, mid - countMetrics.height() / 2, countWidth, countMetrics.height());
    return chip;
}

void capsule(QPainter& painter, const QRectF& frame, const QColor& fill, const std::optional<QColor>& stroke)
{
    QPainterPath shape;
    // The inset keeps a 1-wide outline inside the frame. The radius is half the height, which
    // makes the ends semicircles: a frame 30 high gets 14.5 with an outline and 15 without.
    const QRectF inset = stroke ? frame.adjusted(0.5, 0.5, -0.5, -0.5) : frame;
    shape.addRoundedRect(inset, inset.height() / 2, inset.height() / 2);
    painter.fillPath(shape, fill);
    if (stroke) {
        painter.setPen(QPen(*stroke, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }
}

void dot(QPainter& painter, const QRectF& rect, const QColor& color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(rect);
}

} // namespace

MemGraphView::MemGraphView(QList<MemGraphNode> nodes, QString centreName, QWidget* parent)
    : QWidget(parent), m_nodes(std::move(nodes)), m_centreName(std::move(centreName))
{
    setObjectName(QStringLiteral("memGraph"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MemGraphView::setGraph(QList<MemGraphNode> nodes, QString centreName)
{
    // Callers may pass the same graph again on every model signal; an equal one costs no repaint.
    if (nodes == m_nodes && centreName == m_centreName)
        return;
    m_nodes = std::move(nodes);
    m_centreName = std::move(centreName);
    update();
}

const ThemeColor& MemGraphView::colorOf(MemGraphNode::Kind kind)
{
    return kind == MemGraphNode::Kind::knowledge ? Theme::success : Theme::accent;
}

MemGraphView::Drawing MemGraphView::layout(const QList<MemGraphNode>& nodes, const QString& centreName, QSizeF size)
{
    Drawing drawing;
    drawing.centre = QPointF(size.width() / 2, size.height() / 2);
    drawing.middle = chipAt(drawing.centre, centreName.isEmpty() ? unnamed : centreName, nameFont(), QString(), 7,
                            15, 9, size.width());
    // Centres and chips are matched by index, so the list must hold a point for every node.
    drawing.nodeCentres = MemGraphLayout::centres(nodes.size(), size);
    drawing.nodes.reserve(nodes.size());
    for (qsizetype i = 0; i < nodes.size(); ++i)
        drawing.nodes.append(chipAt(drawing.nodeCentres[i], nodes[i].label, labelFont(),
                                    QString::number(nodes[i].count), 6, 12, 7, size.width()));
    return drawing;
}

void MemGraphView::paint(QPainter& painter, const Drawing& drawing, const QList<MemGraphNode>& nodes,
                         const QWidget* look)
{
    // Paired with restore() at the end, so the caller's painter gets back its pen, brush, font and
    // render hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // All lines in one path, under everything else.
    QPainterPath edges;
    // The lines run from centre to centre. The chips are drawn afterwards and cover both ends, so
    // no meeting point with a chip's edge needs computing.
    for (const QPointF& at : drawing.nodeCentres) {
        edges.moveTo(drawing.centre);
        edges.lineTo(at);
    }
    QColor line = Theme::infoBorder.on(look);
    line.setAlphaF(0.6f);
    painter.setPen(QPen(line, 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(edges);

    const Chip& middle = drawing.middle;
    capsule(painter, middle.frame, Theme::ink.on(look), std::nullopt);
    dot(painter, middle.dot, Qt::white);
    painter.setFont(nameFont());
    painter.setPen(Qt::white);
    painter.drawText(middle.labelBox, Qt::AlignLeft | Qt::AlignVCenter, middle.label);

    const QColor surface = Theme::surface.on(look);
    const QColor outline = Theme::borderSoft.on(look);
    const QColor faint = Theme::textFaint.on(look);
    // Geometry comes from the drawing but the colour from the node's kind. As the two lists are
    // separate arguments, the loop stops at the end of the shorter one.
    for (qsizetype i = 0; i < drawing.nodes.size() && i < nodes.size(); ++i) {
        const Chip& chip = drawing.nodes[i];
        const QColor tint = colorOf(nodes[i].kind).on(look);
        capsule(painter, chip.frame, surface, outline);
        dot(painter, chip.dot, tint);
        painter.setFont(labelFont());
        painter.setPen(tint);
        painter.drawText(chip.labelBox, Qt::AlignLeft | Qt::AlignVCenter, chip.label);
        painter.setFont(countFont());
        painter.setPen(faint);
        painter.drawText(chip.countBox, Qt::AlignLeft | Qt::AlignVCenter, chip.count);
    }
    painter.restore();
}

QWidget* MemGraphView::legendChip(const QString& label, const ThemeColor& color)
{
    // Keeps its own copy of the theme colour and resolves it at each paint, so the dot is drawn
    // for the appearance in force at that time.
    class Dot : public QWidget {
    public:
        explicit Dot(const ThemeColor& color) : m_color(color) { setFixedSize(7, 7); }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            dot(painter, QRectF(rect()), m_color.on(this));
        }

    private:
        ThemeColor m_color;
    };
    auto* entry = new QWidget;
    entry->setObjectName(QStringLiteral("memGraphLegend"));
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    row->addWidget(new Dot(color), 0, Qt::AlignVCenter);
    row->addWidget(new ThemedLabel(label, AppFonts::mono(9.5), Theme::textSecondary), 0, Qt::AlignVCenter);
    return entry;
}

QSize MemGraphView::sizeHint() const
{
    // The vertical size policy is Fixed, so this height is what a layout gives the view unless a
    // fixed height is set on it; the width may grow, or shrink to the minimum hint.
    return {480, 340};
}

QSize MemGraphView::minimumSizeHint() const
{
    return {120, 340};
}

void MemGraphView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, layout(m_nodes, m_centreName, QSizeF(size())), m_nodes, this);
}
