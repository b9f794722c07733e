#pragma once

#include "ViewModels/Metrics/ProjectMetricsModel.h"

class APIClient;

// A project's metrics tab on a client (its sheets run on the same services).
ProjectMetricsModel::Services projectMetricsServices(APIClient& api);
