#pragma once

#include "ViewModels/Settings/BillingPageModels.h"

#include <functional>

class AppsSettingsModel;
class AuditSettingsModel;
class GuardrailsSettingsModel;
class IdentitySettingsModel;
class QObject;
class RecordingsSettingsModel;
class SettingsAgentContext;

// How the settings window makes the models of its pages, each over the signed-in session's
// services: the application wires them (App/Shell/SettingsWiring), so the window and its pages
// take models only. Every maker hands over a new, unparented model (the agent context's
// parented as asked) that the caller owns.
struct SettingsModels {
    // The window's one employee choice, which the employee pages share.
    std::function<SettingsAgentContext*(QObject* parent)> agentContext;
    std::function<AuditSettingsModel*()> audit;
    std::function<RecordingsSettingsModel*()> recordings;
    std::function<GuardrailsSettingsModel*()> guardrails;
    std::function<IdentitySettingsModel*()> identity;
    std::function<AppsSettingsModel*()> apps;
    std::function<BillingPageModels()> billing;
};
