#pragma once

#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/Widgets/Theme.h"

#include <QObject>
#include <QString>

// The stored theme preference "qx-theme-mode" ("light" or "gray") and the appearance it puts
// every window in. The application applies it at start; the appearance page writes it through
// setMode, which repaints every open window at once.
class ThemeMode : public QObject {
    Q_OBJECT
public:
    static inline const QString settingsKey = ShellPreferences::themeMode().key();
    static inline const QString defaultMode = ShellPreferences::themeMode().fallback();

    static ThemeMode& shared();

    // The stored value; "light" when nothing is stored.
    QString mode() const;
    Appearance appearance() const { return Theme::appearanceForMode(mode()); }

    // Stores the value and applies it to the application.
    void setMode(const QString& mode);
    // Reads the stored value and applies it (at start, or after another writer changed it).
    void apply();

Q_SIGNALS:
    void appearanceChanged(Appearance appearance);

private:
    ThemeMode() = default;
    void applyAppearance(Appearance appearance);
};
