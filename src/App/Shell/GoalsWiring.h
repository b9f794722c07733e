#pragma once

#include "ViewModels/Goals/ChatGoalToolModel.h"

class APIClient;

// The chat's goal tool wired to a session's client.
ChatGoalToolModel::Services chatGoalServices(APIClient& api);
