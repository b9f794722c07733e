/*
 * Looks the identifiers up in the current backend on each call; a null pointer gives an empty
 * string.
 */
#include "ViewModels/Chat/ChatContext.h"

QString ChatContext::agentId() const
{
    const Agent* agent = backend.agent();
    return agent ? agent->id : QString();
}

QString ChatContext::teamSlug() const
{
    const ChatBackend::Team* team = backend.team();
    return team ? team->slug : QString();
}
