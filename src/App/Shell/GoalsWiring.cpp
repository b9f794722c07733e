#include "App/Shell/GoalsWiring.h"

#include "Net/Http/APIClient.h"

ChatGoalToolModel::Services chatGoalServices(APIClient& api)
{
    return {GoalService(api), GoalRevenueService(api)};
}
