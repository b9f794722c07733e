#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Cards/ApprovalResolution.h"
#include "Net/Http/APIClient.h"
#include "Services/Cards/ApprovalRequest.h"

#include <QCoroTask>

// Sends the owner's answers to approval cards. Holds its client and nothing else;
// failures are the client's APIError, unchanged.
class ApprovalService {
public:
    explicit ApprovalService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    APIClient& api() const { return *m_api; }

    // POSTs the request with its own time-out; the service's resolution.
    QCoro::Task<ApprovalResolution> resolve(ApprovalRequest request, CancellationToken cancel = {});

private:
    APIClient* m_api;
};
