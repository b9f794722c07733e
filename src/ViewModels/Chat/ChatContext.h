#pragma once

#include "Models/Agents/ChatBackend.h"
#include "Models/Chat/ChatSurface.h"
#include "Models/Goals/GoalScope.h"
#include "ViewModels/Chat/ChatRenderWarmUp.h"
#include "ViewModels/Chat/ChatTime.h"

#include <QString>

class ChatHistoryCache;

// What a chat and its collaborators (the message list, the history sync, the card
// actions, the suggestions) share: whom the chat is with, the history cache, the chat's time
// and the transcript's warm-up. The chat owns it; each collaborator reads it
// afresh, since the screen may reassign the backend while work is out.
struct ChatContext {
    ChatBackend backend;
    ChatHistoryCache* cache = nullptr;
    ChatTime time;
    ChatRenderWarmUp::Function warmUp;

    bool isTeam() const { return backend.kind() == ChatBackend::Kind::Team; }
    QString agentId() const;  // employee chats; empty in a team chat
    QString teamSlug() const; // team chats; empty in an employee chat
    ChatSurface surface() const { return isTeam() ? ChatSurface::team : ChatSurface::solo; }
    GoalScope scope() const { return isTeam() ? GoalScope::team(teamSlug()) : GoalScope::agent(agentId()); }
};
