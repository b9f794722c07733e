#pragma once

#include "ViewModels/Transcript/MessageListModel.h"

class APIClient;

// A chat's message list wired to a session's client: the previews of its artifacts read as
// the session.
MessageListModel::Services transcriptServices(APIClient& api);
