/*
 * Wires the chat's goal tool and the project goals tab to a client, including the request that
 * adds a goal.
 */
#include "App/Shell/GoalsWiring.h"

#include "Net/Http/APIClient.h"
#include "Services/Projects/ProjectService.h"

namespace {

// Parameters are taken by value so that they live in the coroutine while it is suspended. Whatever
// addGoal yields is dropped; the caller learns only that it finished.
QCoro::Task<void> addProjectGoal(ProjectService projects, QString slug, QString objective,
                                 std::optional<ProjectAssignee> assignee)
{
    co_await projects.addGoal(std::move(slug), std::move(objective), std::move(assignee));
}

} // namespace

ChatGoalToolModel::Services chatGoalServices(APIClient& api)
{
    return {GoalService(api), GoalRevenueService(api)};
}

ProjectGoalsModel::Services projectGoalsServices(APIClient& api)
{
    return {ProjectGoalService(api),  projectGoalAdder(api),    GoalAutoStartService(api),
            GoalWorkPlanService(api), GoalStaffingService(api), GoalFailuresService(api),
            GoalRunsService(api),     GoalPlanOutlineService(api)};
}

ProjectGoalCreateModel::AddGoal projectGoalAdder(APIClient& api)
{
    // The service is copied into each call, so a running request does not depend on this lambda
    // staying alive.
    return [projects = ProjectService(api)](QString slug, QString objective, std::optional<ProjectAssignee> assignee) {
        return addProjectGoal(projects, std::move(slug), std::move(objective), std::move(assignee));
    };
}
