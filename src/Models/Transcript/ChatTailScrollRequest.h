#pragma once

#include "Models/Transcript/ChatTailScrollReason.h"

// One merged tail scroll to carry out.
struct ChatTailScrollRequest {
    ChatTailScrollReason reason = ChatTailScrollReason::automatic;
    // An automatic request was made while the reader was near the bottom.
    bool automaticAllowed = false;
    // The viewport's height given with the latest request, in points.
    double viewportHeight = 1;

    bool operator==(const ChatTailScrollRequest&) const = default;
};
