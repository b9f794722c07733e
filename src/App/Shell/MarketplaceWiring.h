#pragma once

#include "ViewModels/Marketplace/MarketplaceEnvironment.h"

class APIClient;

// The storefront and the hires wired to a session's client (which outlives every page and every
// hire).
MarketplaceEnvironment::Services marketplaceServices(APIClient& api);
// The two steps of one hire.
HireOnboardingModel::Services hireOnboardingServices(APIClient& api);
