#pragma once

#include "ViewModels/Cards/ChatCardActions.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/ChatScreen/ChatModelStore.h"
#include "ViewModels/ChatScreen/ChatScreenModel.h"

class APIClient;
class NotificationHub;

// The chat's models wired to a session's client: the services of the conversation and of its
// collaborators, of the chat screen and the makers of the models the screen owns (the worker
// control, the team menu, the composer's tools, the call, the artifact previews). Notifications
// go through `hub` (the shared one when null). The conversation's card actions are made on
// `chatCardServices`.
ChatCardActions::Services chatCardServices(APIClient& api);
ChatViewModel::Services chatServices(APIClient& api);
ChatScreenModel::Services chatScreenServices(APIClient& api, NotificationHub* hub = nullptr);
ChatModelStore::Services chatStoreServices(APIClient& api, NotificationHub* hub = nullptr);
