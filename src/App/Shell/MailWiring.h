#pragma once

#include "ViewModels/Mail/EmailInboxModel.h"

class APIClient;

// An employee's inbox on a client.
EmailInboxModel::Services emailInboxServices(APIClient& api);
