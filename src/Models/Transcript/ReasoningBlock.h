#pragma once

#include "Models/Transcript/ReasoningStage.h"

#include <QList>
#include <QString>

// Consecutive stages of one actor on a reasoning card. Identified by "blk" and the first
// stage's id.
struct ReasoningBlock {
    QString id;
    QString actor;
    bool hasActor = false;
    QList<ReasoningStage> stages; // at least one

    bool operator==(const ReasoningBlock&) const = default;
};
