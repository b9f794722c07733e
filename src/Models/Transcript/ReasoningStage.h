#pragma once

#include "Models/Transcript/StepSource.h"

#include <QList>
#include <QString>
#include <QStringList>

// One step of a reasoning card, made from one step message (or from several, after a
// running step and its finished echo were folded, or consecutive hand-offs merged).
struct ReasoningStage {
    qint64 id = 0;       // the message's id (the newer one after folding, the first after merging)
    QString actor;       // display name; empty when the message names nobody
    QString text;        // the stage's line; its finished form once the step no longer runs
    bool isHandoff = false;
    bool isRunning = false;
    bool isFailed = false;
    int score = 0;       // weight for the highlighted stages: 65, 60 or 45
    QStringList targets; // display names the work went to, without repeats
    QString intentLabel; // "Handed off to …", "Asked to help", "Failed" or the title's head
    QString routeLine;   // "actor → targets", or empty
    QString payload;     // the readable detail, or empty
    QList<StepSource> sources; // at most four, without repeats

    bool operator==(const ReasoningStage&) const = default;
};
