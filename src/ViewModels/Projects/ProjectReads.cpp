/*
 * Binds each read of a project's screen to a method of one of three services, so whoever runs the
 * reads deals with plain functions. Each closure holds its own copy of the service object it
 * calls, made when `over` runs, so the reads do not depend on the arguments still being there.
 */
#include "ViewModels/Projects/ProjectReads.h"

#include "Services/Projects/FleetActivityService.h"
#include "Services/Projects/ProjectArtifactService.h"
#include "Services/Projects/ProjectService.h"

ProjectReads ProjectReads::over(ProjectService service, ProjectArtifactService artifacts, FleetActivityService activity)
{
    ProjectReads reads;
    // The slug is the closure's own parameter, so it can be moved on. The closures are not
    // mutable, so a service method bound here must be const.
    reads.detail = [service](QString slug, CancellationToken cancel) { return service.detail(std::move(slug), cancel); };
    reads.files = [service](QString slug, CancellationToken cancel) { return service.files(std::move(slug), cancel); };
    reads.memory = [service](QString slug, CancellationToken cancel) { return service.memory(std::move(slug), cancel); };
    reads.tasks = [service](QString slug, CancellationToken cancel) { return service.tasks(std::move(slug), cancel); };
    reads.goals = [service](QString slug, CancellationToken cancel) { return service.goals(std::move(slug), cancel); };
    reads.usage = [service](QString slug, CancellationToken cancel) { return service.usage(std::move(slug), cancel); };
    reads.events = [service](QString slug, std::optional<qint64> before, CancellationToken cancel) {
        return service.events(std::move(slug), before, cancel);
    };
    reads.health = [artifacts](QString slug, CancellationToken cancel) { return artifacts.health(std::move(slug), cancel); };
    reads.siteCollections = [artifacts](QString slug, CancellationToken cancel) {
        return artifacts.siteCollections(std::move(slug), cancel);
    };
    // `activity` on the left is the field, in the capture the service parameter.
    reads.activity = [activity](QString slug, CancellationToken cancel) {
        return activity.project(std::move(slug), cancel);
    };
    return reads;
}
