/*
 * Maps a message tone to three theme tokens, then turns each into a concrete colour for the widget
 * being painted. The three resolving methods share one helper and differ only in the token and the
 * opacity constant they pass.
 */
#include "Views/Cards/ChatCardPalette.h"

namespace {

QColor withOpacity(const ThemeColor& token, const QWidget* widget, qreal opacity)
{
    QColor color = token.on(widget);
    // Replaces the alpha the token resolves to rather than multiplying it, so the result has
    // exactly `opacity`.
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace

ChatCardPalette ChatCardPalette::forTone(MessageTone tone)
{
    switch (tone) {
    case MessageTone::info:
        return {Theme::infoSurface, Theme::infoBorder, Theme::accent};
    case MessageTone::success:
        return {Theme::successSurface, Theme::successBorder, Theme::success};
    case MessageTone::action:
        return {Theme::actionSurface, Theme::actionBorder, Theme::warning};
    case MessageTone::error:
        return {Theme::dangerSurface, Theme::dangerBorder, Theme::danger};
    case MessageTone::neutral:
        // Leaves the switch for the shared return below, which also catches a value outside the
        // listed tones.
        break;
    }
    return {Theme::elev, Theme::border, Theme::textSecondary};
}

QColor ChatCardPalette::backgroundOn(const QWidget* widget) const
{
    return withOpacity(background, widget, backgroundOpacity);
}

QColor ChatCardPalette::borderOn(const QWidget* widget) const
{
    return withOpacity(border, widget, borderOpacity);
}

QColor ChatCardPalette::accentOn(const QWidget* widget) const
{
    return withOpacity(accent, widget, accentOpacity);
}
