#pragma once

#include "ViewModels/Channels/ChatConnectionsModel.h"

class APIClient;

// An employee's connections (channels, accounts, cloud browser, mailbox) on a client.
ChatConnectionsModel::Services chatConnectionsServices(APIClient& api);
