#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Projects/FleetActivityState.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QString>

// Who is busy: one snapshot per call, fetched fresh. Holds its client and nothing else;
// failures are the client's, unchanged.
class FleetActivityService {
public:
    explicit FleetActivityService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    // GET "api/v2/projects/<slug>/activity", the slug as one encoded segment.
    QCoro::Task<FleetActivityState> project(QString slug, CancellationToken cancel = {}) const;
    // GET "api/v2/custom-agents/activity": every employee of the account.
    QCoro::Task<FleetActivityState> fleet(CancellationToken cancel = {}) const;

private:
    APIClient* m_api;
};
