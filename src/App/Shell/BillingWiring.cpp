/*
 * Gives the wallet and economics models each their own WalletService.
 */
#include "App/Shell/BillingWiring.h"

WalletViewModel::Services walletServices(APIClient& api)
{
    return {WalletService(api)};
}

EconomicsModel::Services economicsServices(APIClient& api)
{
    return {WalletService(api)};
}
