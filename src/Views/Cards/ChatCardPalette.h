#pragma once

#include "Models/Cards/MessageTone.h"
#include "Views/Widgets/Theme.h"

#include <QColor>

class QWidget;

// The three colours a status card is drawn in, by the tone of its message: the fill at
// half opacity, the one-point outline (and the divider over the expanded section) at 0.55,
// and the accent (icon, badge, chevron, next action, Open) at 0.72. Each is a theme token,
// so a palette follows the appearance of the view that resolves it.
struct ChatCardPalette {
    static constexpr qreal backgroundOpacity = 0.5;
    static constexpr qreal borderOpacity = 0.55;
    static constexpr qreal accentOpacity = 0.72;

    ThemeColor background;
    ThemeColor border;
    ThemeColor accent;

    static ChatCardPalette forTone(MessageTone tone);

    // The colours for the appearance `widget` is drawn in, with their opacities applied.
    QColor backgroundOn(const QWidget* widget) const;
    QColor borderOn(const QWidget* widget) const;
    QColor accentOn(const QWidget* widget) const;

    bool operator==(const ChatCardPalette&) const = default;
};
