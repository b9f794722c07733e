#pragma once

#include "ViewModels/Chat/ChatRenderWarmUp.h"
#include "ViewModels/Transcript/MessageListModel.h"

class APIClient;

// A chat's message list wired to a session's client: the previews of its artifacts read as
// the session.
MessageListModel::Services transcriptServices(APIClient& api);
// What a chat hands the messages that arrive to: the transcript's warm-up of its render caches.
ChatRenderWarmUp::Function transcriptWarmUp();
