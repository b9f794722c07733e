/*
 * Builds the service bundles of the project screen, its tabs and the new-project wizard, all on
 * the client the caller passes. The smaller builders are reused by the larger ones: the screen's
 * bundle is put together from the reads, changes and edits, and the settings tab's bundle includes
 * the logo actions.
 */
#include "App/Shell/ProjectsWiring.h"

#include "App/Shell/GoalsWiring.h"
#include "Net/Http/APIClient.h"

ProjectReads projectReads(APIClient& api)
{
    // Reads draw on three services, so a project's record, its artifacts and the fleet's activity
    // arrive through one object.
    return ProjectReads::over(ProjectService(api), ProjectArtifactService(api), FleetActivityService(api));
}

ProjectChanges projectChanges(APIClient& api)
{
    return ProjectChanges::over(ProjectService(api));
}

ProjectOverviewEdits projectOverviewEdits(APIClient& api)
{
    return ProjectOverviewEdits::over(ProjectService(api));
}

ProjectLogoActions projectLogoActions(APIClient& api)
{
    return ProjectLogoActions::over(ProjectLogoService(api));
}

ProjectGoalsTabModel::Services projectGoalsTabServices(APIClient& api)
{
    return {projectGoalsServices(api), GoalProposalService(api)};
}

ProjectSettingsTabModel::Services projectSettingsTabServices(APIClient& api)
{
    // The address is the client's own base URL, so it matches the server the logo requests go to.
    return {api.baseURL(), projectLogoActions(api)};
}

CreateProjectViewModel::Services createProjectServices(APIClient& api)
{
    return {ProjectService(api)};
}

ProjectDetailModel::Services projectScreenServices(APIClient& api)
{
    // The fields are set by name and the others keep their defaults, so the caller must fill those
    // in before relying on them.
    ProjectDetailModel::Services services;
    services.reads = projectReads(api);
    services.changes = projectChanges(api);
    services.edits = projectOverviewEdits(api);
    return services;
}
