#pragma once

#include "ViewModels/Schedule/AgentScheduleModel.h"
#include "ViewModels/Schedule/AgentSpendModel.h"

class APIClient;

// An employee's week and spend, kept with the chat's screen, on a client.
AgentScheduleModel::Services agentScheduleServices(APIClient& api);
AgentSpendModel::Services agentSpendServices(APIClient& api);
