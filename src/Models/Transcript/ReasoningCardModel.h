#pragma once

#include "Models/Transcript/ReasoningBlock.h"
#include "Models/Transcript/ReasoningStatus.h"

#include <QList>
#include <QString>

// Everything a reasoning card draws: a headline saying where the work stands, the step
// count, up to four highlighted stages (collapsed) or all of them (expanded), grouped by
// who did them, an objective line and, while the work runs, what is being done now.
// Built by ChatStepGrouping::reasoningCard.
struct ReasoningCardModel {
    QString title;
    QString meta; // "1 step", "5 steps"
    ReasoningStatus status = ReasoningStatus::done;
    int stepCount = 0;
    QList<ReasoningBlock> collapsedBlocks;
    int hiddenCount = 0;
    QList<ReasoningBlock> fullBlocks;
    QString objective; // at most 90 characters
    QString action;    // at most 120 characters; empty unless running

    bool operator==(const ReasoningCardModel&) const = default;

    // The card shown while a turn has started and no step has arrived yet.
    static ReasoningCardModel startingWork()
    {
        ReasoningCardModel card;
        card.title = QStringLiteral("Working on it");
        card.meta = QStringLiteral("starting");
        card.status = ReasoningStatus::running;
        card.action = QStringLiteral("Waiting for the first step");
        return card;
    }
};
