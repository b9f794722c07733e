#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Billing/EconomicsDashboard.h"
#include "Models/Billing/TransactionsPage.h"
#include "Models/Billing/WalletResponse.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>

// The account's money as the billing page reads it: the wallet, the pages of its charge
// history and the dashboard of what the employees brought in. Each operation sends one GET
// and fails with the client's APIError, unchanged. Holds its client and nothing else.
class WalletService {
public:
    static constexpr int historyPageSize = 50;

    explicit WalletService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    APIClient& api() const { return *m_api; }

    // GET "api/v2/user/wallet".
    QCoro::Task<WalletResponse> wallet(CancellationToken cancel = {}) const;
    // GET "api/v2/user/transactions?page=<page>&limit=50".
    QCoro::Task<TransactionsPage> transactions(qint64 page, CancellationToken cancel = {}) const;
    // GET "api/v2/economics/dashboard".
    QCoro::Task<EconomicsDashboard> economics(CancellationToken cancel = {}) const;

private:
    APIClient* m_api;
};
