#pragma once

#include "ViewModels/Creation/BriefDictation.h"
#include "ViewModels/Creation/CreateAgentViewModel.h"

class APIClient;
class NotificationHub;

// The creation flow wired to a session's client; notifications go through `hub` (the shared
// one when null).
CreateAgentViewModel::Services creationServices(APIClient& api, NotificationHub* hub = nullptr);
BriefDictation::Services dictationServices(APIClient& api);
