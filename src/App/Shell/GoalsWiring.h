#pragma once

#include "ViewModels/Goals/ChatGoalToolModel.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"

class APIClient;

// The chat's goal tool wired to a session's client.
ChatGoalToolModel::Services chatGoalServices(APIClient& api);
// A project's goals tab, and the models it makes, on a client.
ProjectGoalsModel::Services projectGoalsServices(APIClient& api);
// A project's goal creation form's request on a client: through the project's service.
ProjectGoalCreateModel::AddGoal projectGoalAdder(APIClient& api);
