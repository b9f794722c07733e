#include "App/Shell/GoalsWiring.h"

#include "Net/Http/APIClient.h"

ChatGoalToolModel::Services chatGoalServices(APIClient& api)
{
    return {GoalService(api), GoalRevenueService(api)};
}

ProjectGoalsModel::Services projectGoalsServices(APIClient& api)
{
    return {ProjectGoalService(api),  ProjectService(api),      GoalAutoStartService(api),
            GoalWorkPlanService(api), GoalStaffingService(api), GoalFailuresService(api),
            GoalRunsService(api),     GoalPlanOutlineService(api)};
}
