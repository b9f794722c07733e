#pragma once

#include "ViewModels/Settings/AppsSettingsModel.h"
#include "ViewModels/Settings/AuditSettingsModel.h"
#include "ViewModels/Settings/GuardrailsSettingsModel.h"
#include "ViewModels/Settings/IdentitySettingsModel.h"
#include "ViewModels/Settings/PlanSettingsModel.h"
#include "ViewModels/Settings/RecordingsSettingsModel.h"
#include "ViewModels/Settings/SettingsAgentContext.h"
#include "ViewModels/Settings/SettingsModels.h"
#include "ViewModels/Settings/SidebarUsageModel.h"

class APIClient;
class SessionViewModel;

// The settings window's models on a client: what each runs on, and the makers the window's pages
// take, over the signed-in session's client.
AuditSettingsModel::Services auditSettingsServices(APIClient& api);
RecordingsSettingsModel::Services recordingsSettingsServices(APIClient& api);
GuardrailsSettingsModel::Services guardrailsSettingsServices(APIClient& api);
// Samples play on the system's sound output.
IdentitySettingsModel::Services identitySettingsServices(APIClient& api);
AppsSettingsModel::Services appsSettingsServices(APIClient& api);
PlanSettingsModel::Services planSettingsServices(APIClient& api);
SettingsAgentContext::Services settingsAgentServices(APIClient& api);
// The sidebar's usage card, waiting between refreshes with a real sleep.
SidebarUsageModel::Services sidebarUsageServices(APIClient& api);

// Every page's model over the session's client (read when a model is made).
SettingsModels settingsModels(SessionViewModel& session);
