#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Settings/CompanyProfile.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>

// The client of the account's company profile, which every employee of the account shares.
// Each operation sends one request and fails with the client's APIError, unchanged. Holds its
// client and nothing else.
class CompanyProfileService {
public:
    explicit CompanyProfileService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    // GET "api/v2/user/profile".
    QCoro::Task<CompanyProfile> read(CancellationToken cancel = {}) const;
    // PATCH "api/v2/user/profile" with {"company_name", "company_website"} as given (empty
    // texts too); the reply body is not read.
    QCoro::Task<void> save(CompanyProfile profile, CancellationToken cancel = {}) const;

private:
    APIClient* m_api;
};
