/*
 * Carries member actions and renames from the sidebar's list to a short-lived team menu model,
 * then reloads the list. Both entry points wrap their call in a closure and hand it to one shared
 * coroutine. That coroutine takes its arguments by value so they survive its suspensions.
 */
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include "ViewModels/Teams/TeamMenuViewModel.h"
#include "ViewModels/Workers/WorkerRunViewModel.h"

namespace {

// One change through the team's menu model, then the list reloaded (while it is still there).
QCoro::Task<void> changeTeam(AgentListViewModel* vm, Lifetime::Watch watch, APIClient* api, QString slug,
                             std::function<QCoro::Task<void>(TeamMenuViewModel&)> change)
{
    {
        TeamMenuViewModel team(
            slug, slug, TeamMenuViewModel::Services{TeamService(*api), TeamChatService(*api), AgentService(*api)});
        // The closure sits in this coroutine's frame and the model in this block, so both outlive
        // the awaited call.
        auto changed = change(team);
        co_await changed;
    }
    // The wait may outlast the list, so the watch is tested before vm is touched.
    if (watch) {
        auto reload = vm->load();
        co_await reload;
    }
}

} // namespace

QCoro::Task<void> AgentListViewModel::teamMemberAction(QString teamSlug, QString agentId, QString action)
{
    std::function<QCoro::Task<void>(TeamMenuViewModel&)> change = [agentId, action](TeamMenuViewModel& team) {
        return team.memberAction(agentId, action);
    };
    auto task = changeTeam(this, m_lifetime.watch(), &m_svc.api(), teamSlug, std::move(change));
    co_await task;
}

QCoro::Task<void> AgentListViewModel::renameTeamMember(QString teamSlug, QString agentId, QString handle)
{
    std::function<QCoro::Task<void>(TeamMenuViewModel&)> change = [agentId, handle](TeamMenuViewModel& team) {
        return team.renameMember(agentId, handle);
    };
    auto task = changeTeam(this, m_lifetime.watch(), &m_svc.api(), teamSlug, std::move(change));
    co_await task;
}

WorkerRunViewModel* AgentListViewModel::createRunModel(const QString& agentId, QObject* parent) const
{
    return new WorkerRunViewModel(agentId, m_svc.api(), nullptr, parent);
}
