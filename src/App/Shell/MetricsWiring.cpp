/*
 * Wraps one metrics service on the given client for the tab's model.
 */
#include "App/Shell/MetricsWiring.h"

ProjectMetricsModel::Services projectMetricsServices(APIClient& api)
{
    return {ProjectMetricsService(api)};
}
