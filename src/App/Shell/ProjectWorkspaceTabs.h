#pragma once

#include <QString>

#include <functional>

class APIClient;
class ProjectTabRegistry;

// The tabs of the project screen's own work: the Goals tab, and the Settings tab's stand-in,
// which says where its settings will be.
namespace ProjectWorkspaceTabs {

inline const QString settingsTitle = QStringLiteral("Settings");
inline const QString settingsLaterText = QStringLiteral(
    "The project's name, website, monthly budget, market and archiving are set here in a later version. To delete "
    "the project, use \u201cDelete project\u201d in the header's more menu.");

// `openSettings` opens the app's settings window (where the account's funds are managed).
void add(ProjectTabRegistry& tabs, APIClient& api, std::function<void()> openSettings);

} // namespace ProjectWorkspaceTabs
