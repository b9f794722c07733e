#pragma once

#include "ViewModels/Teams/TeamMenuViewModel.h"

class APIClient;
class NotificationHub;

// A team's settings model on a client, announcing its changes on `hub` (absent: the shared hub).
TeamMenuViewModel::Services teamMenuServices(APIClient& api, NotificationHub* hub = nullptr);
