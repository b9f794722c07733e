#pragma once

#include "Models/Market/ProjectResearchJob.h"

#include <QJsonValue>
#include <QList>

#include <optional>

// The deep-read state of a project: the run going on, the last one finished, the earlier
// ones and the competitor scan. Read strictly: one run that fails, also in "history", fails
// the whole state.
struct ProjectResearchState {
    std::optional<ProjectResearchJob> activeRun;       // "active_run"
    std::optional<ProjectResearchJob> latestCompleted; // "latest_completed"
    std::optional<QList<ProjectResearchJob>> history;
    std::optional<ProjectResearchJob> competitorScan; // "competitor_scan"

    // A competitor scan is pending or running.
    bool scanInProgress() const { return competitorScan && competitorScan->inProgress(); }

    // Throws DecodeError.
    static ProjectResearchState fromJson(const QJsonValue& value);
};
