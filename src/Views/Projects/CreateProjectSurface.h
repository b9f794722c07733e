#pragma once

#include "Views/Widgets/Theme.h"

#include <QWidget>

// The rounded shapes the new-project wizard's cards stand on: a fill and a 1-point outline,
// each a Theme colour at an opacity, along a rectangle with rounded corners (a capsule when
// the radius reaches half the height; a square one, radius 0, is only filled). It paints
// only itself; its layout holds the content.
class CreateProjectSurface : public QWidget {
    Q_OBJECT
public:
    struct Look {
        ThemeColor fill;
        qreal fillOpacity = 1;
        ThemeColor outline;
        qreal outlineOpacity = 1;
        qreal radius = 15;
        bool operator==(const Look&) const = default;
    };

    explicit CreateProjectSurface(const Look& look, QWidget* parent = nullptr);

    const Look& look() const { return m_look; }
    void setLook(const Look& look);

    // The cards of the questions and review steps: the surface at 46 %, the border, 15 round.
    static Look card();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
};
