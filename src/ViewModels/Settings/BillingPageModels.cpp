/*
 * Builds the wallet and economics models on the session's API client and the plan model on the
 * session itself, and returns all three as pointers.
 */
#include "ViewModels/Settings/BillingPageModels.h"

#include "Services/Account/AuthService.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Billing/EconomicsModel.h"
#include "ViewModels/Billing/WalletViewModel.h"
#include "ViewModels/Settings/PlanSettingsModel.h"

BillingPageModels BillingPageModels::forSession(SessionViewModel& session)
{
    APIClient& api = session.auth().api();
    return {WalletViewModel::forClient(api), PlanSettingsModel::forSession(session), EconomicsModel::forClient(api)};
}
