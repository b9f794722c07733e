#pragma once

#include "Views/Widgets/OrvCapsuleButton.h"

class QPainter;

// The secondary action: the label in the primary text colour, semibold 13, on the elevated
// surface in a capsule with a 1-point border, stretched to the width it is given. No shadow
// and no disabled look of its own.
class OrvOutlineButton : public OrvCapsuleButton {
    Q_OBJECT
public:
    explicit OrvOutlineButton(const QString& text = {}, QWidget* parent = nullptr);

    static constexpr qreal pressedOpacity = 0.7;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The filled, outlined capsule without the label.
    void paintCapsule(QPainter& painter) const;
};
