/*
 * Builds the actions by binding each one to a method of the logo service. Every lambda holds its
 * own copy of the service, so the returned actions do not depend on the caller's object staying
 * alive. Text and bytes are moved on, and the caller's cancellation token goes with them.
 */
#include "ViewModels/Projects/ProjectLogoActions.h"

#include "Services/Projects/ProjectLogoService.h"

ProjectLogoActions ProjectLogoActions::over(ProjectLogoService service)
{
    ProjectLogoActions actions;
    actions.upload = [service](QString slug, QByteArray data, QString filename, QString mime,
                               CancellationToken cancel) {
        return service.upload(std::move(slug), std::move(data), std::move(filename), std::move(mime), cancel);
    };
    actions.generate = [service](QString slug, QString styleHint, CancellationToken cancel) {
        return service.generate(std::move(slug), std::move(styleHint), cancel);
    };
    actions.remove = [service](QString slug, CancellationToken cancel) {
        return service.remove(std::move(slug), cancel);
    };
    actions.regenerateProfile = [service](QString slug, CancellationToken cancel) {
        return service.regenerateProfile(std::move(slug), cancel);
    };
    return actions;
}
