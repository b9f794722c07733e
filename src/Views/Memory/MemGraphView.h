#pragma once

#include "Models/Memory/MemGraphNode.h"
#include "Views/Widgets/Theme.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

// A knowledge graph: the owner's name on a chip in the middle, one chip per node (a dot and
// the label in the node kind's colour, then its count) on an ellipse around it, each joined
// to the middle by a thin line. Nodes lie in the given order from straight above the middle
// clockwise, and each chip covers those before it. Read-only: no hover, click or animation.
// It fills the size it is given and lays out anew for every size.
//
// A label never makes a chip wider than the drawing: it is cut at its end with "…" to what
// the drawing's width leaves beside the dot and the count. The middle chip's name is cut
// the same way.
class MemGraphView : public QWidget {
    Q_OBJECT
public:
    static inline const QString unnamed = QStringLiteral("Your employee");

    // One chip, in the drawing's coordinates.
    struct Chip {
        QRectF frame; // the capsule
        QRectF dot;
        QRectF labelBox;
        QRectF countBox;
        QString label; // as drawn: cut with "…" when it does not fit
        QString count;
    };
    struct Drawing {
        QPointF centre;
        Chip middle; // its count is empty
        QList<QPointF> nodeCentres;
        QList<Chip> nodes; // in node order
    };

    MemGraphView(QList<MemGraphNode> nodes, QString centreName, QWidget* parent = nullptr);

    void setGraph(QList<MemGraphNode> nodes, QString centreName);
    const QList<MemGraphNode>& nodes() const { return m_nodes; }
    const QString& centreName() const { return m_centreName; }

    // `Theme.accent` for memory, `Theme.success` for knowledge.
    static const ThemeColor& colorOf(MemGraphNode::Kind kind);
    // Where everything goes in an area of `size`.
    static Drawing layout(const QList<MemGraphNode>& nodes, const QString& centreName, QSizeF size);
    // Draws a laid-out graph in the colours of `look`'s appearance: the lines, then the
    // middle chip, then the node chips in order.
    static void paint(QPainter& painter, const Drawing& drawing, const QList<MemGraphNode>& nodes,
                      const QWidget* look);
    // A legend entry: a 7-point dot in `color` and the word in "JetBrains Mono" 9.5.
    static QWidget* legendChip(const QString& label, const ThemeColor& color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<MemGraphNode> m_nodes;
    QString m_centreName;
};
