/*
 * Ties the stored preference to the application's appearance: both `setMode` and `apply` end in
 * `applyAppearance`, which sets the palette each time but signals only a real change.
 */
#include "Views/Widgets/ThemeMode.h"

#include "ViewModels/Foundation/ShellPreferences.h"

ThemeMode& ThemeMode::shared()
{
    static ThemeMode* instance = new ThemeMode; // lives as long as the process
    return *instance;
}

QString ThemeMode::mode() const
{
    return ShellPreferences::themeMode().value();
}

void ThemeMode::setMode(const QString& mode)
{
    ShellPreferences::themeMode().set(mode);
    applyAppearance(Theme::appearanceForMode(mode));
}

void ThemeMode::apply()
{
    applyAppearance(appearance());
}

void ThemeMode::applyAppearance(Appearance appearance)
{
    // Compared before the switch, since afterwards the two would be equal and the signal would not
    // fire.
    const bool changed = appearance != Theme::applicationAppearance();
    Theme::setApplicationAppearance(appearance);
    if (changed)
        Q_EMIT appearanceChanged(appearance);
}
