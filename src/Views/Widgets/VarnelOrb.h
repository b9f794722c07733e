#pragma once

#include <QWidget>

class QPainter;

// The brand mark: a glossy violet sphere drawn from gradients, lit from the upper left,
// with a violet drop shadow. Fixed colours, the same in both appearances; nothing moves.
class VarnelOrb : public QWidget {
    Q_OBJECT
public:
    explicit VarnelOrb(qreal size, QWidget* parent = nullptr);

    qreal orbSize() const { return m_size; }
    QSize sizeHint() const override;

    // The sphere and its highlight filling `box` (a square), without the shadow.
    static void paint(QPainter& painter, const QRectF& box);
    // The orb's own shadow under an orb in `box`.
    static void paintShadow(QPainter& painter, const QRectF& box);

    // Geometry of the highlight for an orb of side s, relative to the orb's centre.
    struct Highlight {
        QSizeF size;
        qreal blurRadius;
        qreal rotationDegrees;
        QPointF centreOffset;
    };
    static Highlight highlightFor(qreal s);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_size;
};
