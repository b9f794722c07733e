#pragma once

#include <QWidget>

// The still background of the full-window start screens (the new-chat composer and the
// creation screens): the page colour over the whole area and two soft violet glows, one
// up and to the left of the centre, one down and to the right. The glows keep their
// colours in both appearances; only the page colour follows the appearance. It takes no
// input: clicks pass through to what lies under it.
class VarnelHomeBackdrop : public QWidget {
    Q_OBJECT
public:
    explicit VarnelHomeBackdrop(QWidget* parent = nullptr);

    // One glow: its circle's diameter and offset from the area's centre, its colour at the
    // centre (with opacity) and the radius at which the gradient fades out.
    struct Glow {
        qreal diameter;
        QPointF offset;
        QColor centre;
        qreal fadeRadius;
    };
    static const Glow& firstGlow();
    static const Glow& secondGlow();

    // Draws the backdrop over `area` (also used by screens that paint it themselves).
    static void paint(QPainter& painter, const QRectF& area, const QColor& pageColour);

protected:
    void paintEvent(QPaintEvent* event) override;
};
