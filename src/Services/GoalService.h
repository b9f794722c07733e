#pragma once

#include "Models/GoalListItem.h"
#include "Models/GoalScope.h"
#include "Net/APIClient.h"
#include "Net/Cancellation.h"

#include <QCoroTask>
#include <QList>

// The goal endpoints of an employee or a team, under GoalScope::base(). Holds its client
// and nothing else; failures are the client's APIError, unchanged.
class GoalService {
public:
    explicit GoalService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    APIClient& api() const { return *m_api; }

    // GET base + "/goals" with "limit"; the goals that decode, in the service's order.
    QCoro::Task<QList<GoalListItem>> list(GoalScope scope, int limit, CancellationToken cancel = {});

private:
    APIClient* m_api;
};
