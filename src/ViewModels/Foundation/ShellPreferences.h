#pragma once

#include "Core/Foundation/Preference.h"
#include "Models/Foundation/SidePanelWidth.h"

#include <QString>

// The main window's stored preferences.
namespace ShellPreferences {

// Whether the sidebar is folded away ("qx-sidebar-collapsed", false unless set).
inline Preference<bool> sidebarCollapsed()
{
    return {QStringLiteral("qx-sidebar-collapsed"), false};
}

// The width the owner gave the side panel ("qx-browser-panel-width").
inline Preference<double> sidePanelWidth()
{
    return {QStringLiteral("qx-browser-panel-width"), SidePanelWidth::defaultPreferred};
}

// The theme ("qx-theme-mode": "light" or "gray"; "light" unless set).
inline Preference<QString> themeMode()
{
    return {QStringLiteral("qx-theme-mode"), QStringLiteral("light")};
}

} // namespace ShellPreferences
