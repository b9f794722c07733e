#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Goals/GoalPlanOutlineChanges.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QString>

// Sends the owner's changes to the remaining path of a project goal: PATCH
// "api/v2/projects/<slug>/goals/<goal>/plan-outline" (both one encoded path segment) with
// {"stages"?, "add"?}, each key only when its list has entries. The reply is not read; the
// new outline arrives with the goals on their next load. Failures reach the caller as the
// client's APIError, unchanged; nothing is retried.
class GoalPlanOutlineService {
public:
    explicit GoalPlanOutlineService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    QCoro::Task<void> edit(QString slug, QString goalId, GoalPlanOutlineChanges changes,
                           CancellationToken cancel = {}) const;

    static JSONObject body(const GoalPlanOutlineChanges& changes);

private:
    APIClient* m_api;
};
