#include "Models/Projects/ProjectTaskControls.h"

namespace {

bool finished(const ProjectTask& task)
{
    return task.status == QLatin1String("done") || task.status == QLatin1String("cancelled");
}

bool running(const ProjectTask& task)
{
    return task.status == QLatin1String("running");
}

bool unassigned(const ProjectTask& task)
{
    return task.assigneeKind == QLatin1String("none");
}

} // namespace

ProjectTaskControls ProjectTaskControls::shown(const ProjectTask& task, bool archived)
{
    ProjectTaskControls controls;
    controls.assign = mayAssign(task, archived) && !finished(task);
    controls.dispatch = mayDispatch(task, archived) && task.status == QLatin1String("backlog");
    controls.close = !finished(task);
    return controls;
}

bool ProjectTaskControls::mayAssign(const ProjectTask& task, bool archived)
{
    return !archived && !running(task);
}

bool ProjectTaskControls::mayDispatch(const ProjectTask& task, bool archived)
{
    return !archived && !unassigned(task);
}
