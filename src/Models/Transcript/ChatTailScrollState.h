#pragma once

#include "Models/Transcript/ChatTailScrollRequest.h"

#include <QtGlobal>

#include <optional>

// The tail scroll requests of one chat screen not yet carried out, merged into one: the
// larger reason wins, an automatic request made near the bottom stays allowed, the latest
// viewport height counts. One drain runs at a time (`running`); a new generation marks
// everything scheduled before a cancel as void.
struct ChatTailScrollState {
    bool running = false;
    std::optional<ChatTailScrollReason> pendingReason;
    bool pendingAutomaticAllowed = false;
    double pendingViewportHeight = 1;
    quint64 generation = 0;

    // Records a request. An automatic request while the reader is away from the bottom is
    // dropped (false).
    bool merge(ChatTailScrollReason reason, bool isNearBottom, double viewportHeight);
    // The merged request, leaving nothing pending; none when nothing is pending.
    std::optional<ChatTailScrollRequest> take();
    // Drops what is pending and ends the drain; work scheduled before stays void.
    void cancel();
};
