#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Billing/ProjectUsage.h"
#include "Models/Goals/ProjectGoalsResponse.h"
#include "Models/Memory/ProjectFile.h"
#include "Models/Memory/ProjectMemoryResponse.h"
#include "Models/Projects/FleetActivityState.h"
#include "Models/Projects/ProjectDetailResponse.h"
#include "Models/Projects/ProjectEventsResponse.h"
#include "Models/Projects/ProjectHealth.h"
#include "Models/Projects/ProjectTask.h"
#include "Models/Projects/SiteCollection.h"
#include "Services/Projects/FleetActivityService.h"
#include "Services/Projects/ProjectArtifactService.h"
#include "Services/Projects/ProjectService.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// What a project's screen reads from the service, one request each for the project's slug;
// each throws what the project service throws. `over` reads through the project's services;
// tests hand in reads of their own.
struct ProjectReads {
    template <class T>
    using Read = std::function<QCoro::Task<T>(QString slug, CancellationToken cancel)>;
    // One page of the activity feed: the newest without `before`, else the one before it.
    using EventsRead =
        std::function<QCoro::Task<ProjectEventsResponse>(QString slug, std::optional<qint64> before, CancellationToken)>;

    Read<ProjectDetailResponse> detail;
    Read<QList<ProjectFile>> files;
    Read<ProjectMemoryResponse> memory;
    Read<QList<ProjectTask>> tasks;
    Read<ProjectGoalsResponse> goals;
    Read<ProjectUsage> usage;
    EventsRead events;
    // The health card's summary.
    Read<ProjectHealth> health;
    // Who of the project is busy.
    Read<FleetActivityState> activity;
    // What the forms of the project's published sites collect.
    Read<QList<SiteCollection>> siteCollections;

    static ProjectReads over(ProjectService service, ProjectArtifactService artifacts, FleetActivityService activity);
};
