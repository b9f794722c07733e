#pragma once

#include <QString>

#include <optional>

// What starting a generation round gives: the job to poll, and the draft when the
// service answered with a usable one at once (a "ready" or "clarify" reply).
template <class Draft>
struct GenerationStart {
    QString jobId; // the round's generation session; poll "api/v2/custom-agents/jobs/<jobId>"
    std::optional<Draft> immediate;
};
