#pragma once

#include <QString>

#include <functional>

class APIClient;
class ProjectTabRegistry;

// The tabs of the project screen's own work: Goals, Settings, Strategy and Metrics.
namespace ProjectWorkspaceTabs {

// `openSettings` opens the app's settings window (where the account's funds are managed).
void add(ProjectTabRegistry& tabs, APIClient& api, std::function<void()> openSettings);

} // namespace ProjectWorkspaceTabs
