/*
 * Folds scroll requests into one pending slot: merge() fills it, take() empties it, and cancel()
 * empties it and also ends the drain.
 */
#include "Models/Transcript/ChatTailScrollState.h"

#include <algorithm>

bool ChatTailScrollState::merge(ChatTailScrollReason reason, bool isNearBottom, double viewportHeight)
{
    if (reason == ChatTailScrollReason::automatic && !isNearBottom)
        return false;
    // explicit_ (1) followed by automatic (0) stays explicit_, while the flag below still records
    // the accepted automatic request.
    pendingReason = pendingReason ? std::max(*pendingReason, reason) : reason;
    pendingAutomaticAllowed = pendingAutomaticAllowed || (reason == ChatTailScrollReason::automatic && isNearBottom);
    pendingViewportHeight = viewportHeight;
    return true;
}

std::optional<ChatTailScrollRequest> ChatTailScrollState::take()
{
    if (!pendingReason)
        return std::nullopt;
    const ChatTailScrollRequest request{*pendingReason, pendingAutomaticAllowed, pendingViewportHeight};
    // The height may stay, since the next take() needs a merge() that overwrites it.
    pendingReason.reset();
    pendingAutomaticAllowed = false;
    return request;
}

void ChatTailScrollState::cancel()
{
    running = false;
    pendingReason.reset();
    pendingAutomaticAllowed = false;
    ++generation;
}
