#pragma once

#include "ViewModels/Memory/MemoryPanelModel.h"

class APIClient;

// An employee's memory panel on a client: its reads and edits, and the document cache a
// knowledge source it opens is downloaded through.
MemoryPanelModel::Services memoryPanelServices(APIClient& api);
