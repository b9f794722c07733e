#pragma once

#include "ViewModels/Settings/SettingsModels.h"

#include <functional>

class QWidget;
class SessionViewModel;
class SettingsAgentContext;
class UpdateBadgeModel;

// What a page of the settings window is made with: the application's session, the window's
// one employee choice (shared by the employee pages), the update badge, the application's
// "Check for Updates…" command (its message opens over the given window) and the makers of
// the pages' models.
struct SettingsPageContext {
    SessionViewModel& session;
    SettingsAgentContext& agents;
    UpdateBadgeModel& updateBadge;
    std::function<void(QWidget* over)> checkForUpdates;
    SettingsModels models;
};
