/*
 * Gives the schedule model and the spend model a service of the same type, each with its own
 * instance on the client.
 */
#include "App/Shell/ScheduleWiring.h"

AgentScheduleModel::Services agentScheduleServices(APIClient& api)
{
    return {AgentScheduleService(api)};
}

AgentSpendModel::Services agentSpendServices(APIClient& api)
{
    return {AgentScheduleService(api)};
}
