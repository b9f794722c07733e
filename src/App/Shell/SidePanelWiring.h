#pragma once

#include "ViewModels/SidePanel/BrowserModel.h"
#include "ViewModels/SidePanel/SidePanelModel.h"

class APIClient;

// The side panel wired to a session's client: its browsers, document downloads and previews
// read as the session.
SidePanelModel::Services sidePanelServices(APIClient& api);
// One browser of the panel: the service's pages fetched as the session.
BrowserModel::Services browserServices(APIClient& api);
