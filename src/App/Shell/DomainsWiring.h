#pragma once

#include "ViewModels/Domains/DomainsModels.h"
#include "ViewModels/Domains/EmailDomainsModel.h"
#include "ViewModels/Domains/SiteDomainsModel.h"

class APIClient;
class SessionViewModel;

// The domain models on a client, and the settings pages' makers over the signed-in session's
// client.
EmailDomainsModel::Services emailDomainsServices(APIClient& api);
SiteDomainsModel::Services siteDomainsServices(APIClient& api);
DomainsModels domainsModels(SessionViewModel& session);
