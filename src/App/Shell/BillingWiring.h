#pragma once

#include "ViewModels/Billing/EconomicsModel.h"
#include "ViewModels/Billing/WalletViewModel.h"

class APIClient;

// The billing models on a client.
WalletViewModel::Services walletServices(APIClient& api);
EconomicsModel::Services economicsServices(APIClient& api);
