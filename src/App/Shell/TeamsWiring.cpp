#include "App/Shell/TeamsWiring.h"

TeamMenuViewModel::Services teamMenuServices(APIClient& api, NotificationHub* hub)
{
    return {TeamService(api), TeamChatService(api), AgentService(api), hub};
}
