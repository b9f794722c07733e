#pragma once

#include <QtGlobal>

#include <chrono>

// A run the owner started that answers later in the chat (a worker run launched from
// it): while the watch holds, the chat shows the employee at work. A reply whose
// identifier is greater than `afterMessageId` ends it, and so does `expiresAt`.
struct BackgroundRunWatch {
    qint64 afterMessageId = 0;
    std::chrono::steady_clock::time_point expiresAt;

    bool operator==(const BackgroundRunWatch&) const = default;
};
