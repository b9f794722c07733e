#include "App/Shell/SettingsWiring.h"

#include "App/Shell/BillingWiring.h"
#include "ViewModels/Account/SessionViewModel.h"

AuditSettingsModel::Services auditSettingsServices(APIClient& api)
{
    return {WorkflowRunsService(api)};
}

RecordingsSettingsModel::Services recordingsSettingsServices(APIClient& api)
{
    return {GovernanceService(api)};
}

GuardrailsSettingsModel::Services guardrailsSettingsServices(APIClient& api)
{
    return {AgentService(api), GovernanceService(api)};
}

IdentitySettingsModel::Services identitySettingsServices(APIClient& api)
{
    return {AgentService(api), CompanyProfileService(api), VoiceService(api), {}};
}

AppsSettingsModel::Services appsSettingsServices(APIClient& api)
{
    return {GovernanceService(api), ExternalKeysService(api), api.baseURL()};
}

PlanSettingsModel::Services planSettingsServices(APIClient& api)
{
    return {GovernanceService(api)};
}

SettingsAgentContext::Services settingsAgentServices(APIClient& api)
{
    return {AgentService(api)};
}

SidebarUsageModel::Services sidebarUsageServices(APIClient& api)
{
    return {GovernanceService(api), {}};
}

SettingsModels settingsModels(SessionViewModel& session)
{
    SessionViewModel* on = &session;
    SettingsModels models;
    models.agentContext = [on](QObject* parent) {
        return new SettingsAgentContext(settingsAgentServices(on->auth().api()), parent);
    };
    models.audit = [on] { return new AuditSettingsModel(auditSettingsServices(on->auth().api())); };
    models.recordings = [on] { return new RecordingsSettingsModel(recordingsSettingsServices(on->auth().api())); };
    models.guardrails = [on] { return new GuardrailsSettingsModel(guardrailsSettingsServices(on->auth().api())); };
    models.identity = [on] { return new IdentitySettingsModel(identitySettingsServices(on->auth().api())); };
    models.apps = [on] { return new AppsSettingsModel(appsSettingsServices(on->auth().api())); };
    models.billing = [on] {
        APIClient& api = on->auth().api();
        return BillingPageModels{new WalletViewModel(walletServices(api)),
                                 new PlanSettingsModel(planSettingsServices(api)),
                                 new EconomicsModel(economicsServices(api))};
    };
    return models;
}
