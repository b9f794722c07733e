#pragma once

#include <QtGlobal>

#include <optional>

// Guards a chat's older-page loads against doubles: `activeBefore` is the cursor (the
// oldest loaded message identifier) of the load in flight, `lastCompletedBefore` the
// cursor of the last load that came back from the service.
struct ChatHistoryPageGate {
    std::optional<qint64> activeBefore;
    std::optional<qint64> lastCompletedBefore;

    bool operator==(const ChatHistoryPageGate&) const = default;
};
