#pragma once

#include "Views/Theme.h"

#include <QPushButton>

// A small push button in a tint colour, at its natural width:
//  - Filled: the label in the ink text colour on the tint (the prominent action of a card);
//  - Bordered: the label in the tint on a faint wash of it, outlined with it.
// A rounded rectangle of radius 6; a disabled button is drawn at half opacity.
class TintedButton : public QPushButton {
    Q_OBJECT
public:
    enum class Look { Filled, Bordered };

    TintedButton(Look look, const ThemeColor& tint, const QString& text, QWidget* parent = nullptr);

    Look look() const { return m_look; }
    const ThemeColor& tint() const { return m_tint; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr qreal disabledOpacity = 0.5;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
    ThemeColor m_tint;
};
