#pragma once

#include "ViewModels/Strategy/ProjectStrategyModel.h"

class APIClient;

// A project's strategy tab on a client.
ProjectStrategyModel::Services projectStrategyServices(APIClient& api);
