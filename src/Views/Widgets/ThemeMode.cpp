#include "Views/Widgets/ThemeMode.h"

#include <QSettings>

ThemeMode& ThemeMode::shared()
{
    static ThemeMode* instance = new ThemeMode; // lives as long as the process
    return *instance;
}

QString ThemeMode::mode() const
{
    return QSettings().value(settingsKey, defaultMode).toString();
}

void ThemeMode::setMode(const QString& mode)
{
    QSettings().setValue(settingsKey, mode);
    applyAppearance(Theme::appearanceForMode(mode));
}

void ThemeMode::apply()
{
    applyAppearance(appearance());
}

void ThemeMode::applyAppearance(Appearance appearance)
{
    const bool changed = appearance != Theme::applicationAppearance();
    Theme::setApplicationAppearance(appearance);
    if (changed)
        Q_EMIT appearanceChanged(appearance);
}
