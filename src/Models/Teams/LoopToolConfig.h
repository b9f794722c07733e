#pragma once

#include <QtGlobal>

// The loop-mode settings of a conversation as one value: whether the loop runs, how
// many rounds it may take, its token and spend caps, the quality at which it stops,
// and whether a round without improvement ends it.
struct LoopToolConfig {
    bool enabled = false;
    qint64 iterations = 3;
    qint64 maxTokens = 0;
    double maxCostUsd = 0; // US dollars
    qint64 quality = 0;
    bool stopOnNoImprove = true;

    bool operator==(const LoopToolConfig&) const = default;
};
