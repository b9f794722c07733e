#include "App/Shell/TeamsWiring.h"

#include "Models/Chat/TeamChatResponse.h"
#include "Services/Agents/AgentService.h"
#include "Services/Chat/TeamChatService.h"

namespace {

// The settings and roster come with every page: the smallest one is asked for.
QCoro::Task<TeamSettings> loadTeamSettings(TeamChatService chat, QString slug, CancellationToken cancel)
{
    const TeamChatResponse page = co_await chat.load(std::move(slug), 1, std::nullopt, std::move(cancel));
    co_return page.settings();
}

} // namespace

TeamMenuViewModel::Services teamMenuServices(APIClient& api, NotificationHub* hub)
{
    TeamMenuViewModel::Services services{TeamService(api), {}, {}, hub};
    services.loadSettings = [chat = TeamChatService(api)](QString slug, CancellationToken cancel) {
        return loadTeamSettings(chat, std::move(slug), std::move(cancel));
    };
    services.patchAgent = [agents = AgentService(api)](QString agentId, JSONObject body, CancellationToken cancel) {
        return agents.patch(std::move(agentId), std::move(body), std::move(cancel));
    };
    return services;
}
