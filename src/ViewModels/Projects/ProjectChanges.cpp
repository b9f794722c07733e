/*
 * Fills a ProjectChanges with callables that each pass their arguments to the ProjectService
 * method of the same name and return its task unchanged. Nothing is sent until a callable is
 * invoked, and results and failures reach the caller through that task.
 */
#include "ViewModels/Projects/ProjectChanges.h"

#include "Services/Projects/ProjectService.h"

ProjectChanges ProjectChanges::over(ProjectService service)
{
    ProjectChanges changes;
    // Each lambda captures its own copy of the service, so the result stays usable after over()
    // has returned and its parameter is gone.
    changes.addTask = [service](QString slug, QString text, std::optional<ProjectAssignee> assignee,
                                CancellationToken cancel) {
        // The task is returned, not awaited: the lambda is no coroutine, so no suspended frame of
        // its own depends on the captured service.
        return service.addTask(std::move(slug), std::move(text), std::move(assignee), cancel);
    };
    changes.assignTask = [service](QString slug, QString taskId, std::optional<ProjectAssignee> assignee,
                                   CancellationToken cancel) {
        return service.assignTask(std::move(slug), std::move(taskId), std::move(assignee), cancel);
    };
    changes.setTaskStatus = [service](QString slug, QString taskId, QString status, CancellationToken cancel) {
        return service.setTaskStatus(std::move(slug), std::move(taskId), std::move(status), cancel);
    };
    changes.addMember = [service](QString slug, ProjectMemberRef ref, QString note, bool move,
                                  CancellationToken cancel) {
        return service.addMember(std::move(slug), std::move(ref), std::move(note), move, cancel);
    };
    changes.removeMember = [service](QString slug, QString memberId, CancellationToken cancel) {
        return service.removeMember(std::move(slug), std::move(memberId), cancel);
    };
    changes.patchSettings = [service](QString slug, std::optional<QString> label, std::optional<QString> website,
                                      JSONObject settings, CancellationToken cancel) {
        // An unset label or website is handed on unset, distinct from an empty text.
        return service.patchSettings(std::move(slug), std::move(label), std::move(website), std::move(settings), cancel);
    };
    changes.setStatus = [service](QString slug, QString status, CancellationToken cancel) {
        return service.setStatus(std::move(slug), std::move(status), cancel);
    };
    return changes;
}
