/*
 * Assembles the service bundles behind a chat: its card actions, its conversation, its screen and
 * the store that combines the last two. Plain services are built at once, while models and streams
 * are given as makers that run when called. Those makers keep a pointer to the client, so the
 * client must outlive the bundles and their copies.
 */
#include "App/Shell/ChatWiring.h"

#include "App/Shell/ComposerWiring.h"
#include "App/Shell/TeamsWiring.h"
#include "App/Shell/TranscriptWiring.h"
#include "App/Shell/VoiceWiring.h"
#include "App/Shell/WorkersWiring.h"
#include "Net/Http/APIClient.h"
#include "Net/Stream/SSEClient.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Composer/ComposerToolRowModel.h"
#include "ViewModels/Teams/TeamMenuViewModel.h"
#include "ViewModels/Workers/BackgroundRunFollower.h"
#include "ViewModels/Workers/WorkerRunViewModel.h"
#include "Services/Account/AuthService.h"
#include "Services/Foundation/NotificationHub.h"

ChatCardActions::Services chatCardServices(APIClient& api)
{
    ChatCardActions::Services services;
    services.approvals = ApprovalService(api);
    services.goals = GoalService(api);
    services.paymentAccounts = PaymentAccountService(api);
    services.phoneVerify = PhoneVerifyService(api);
    services.memory = MemoryService(api);
    return services;
}

ChatViewModel::Services chatServices(APIClient& api)
{
    ChatViewModel::Services services;
    services.chat = ChatService(api);
    services.agents = AgentService(api);
    services.team = TeamChatService(api);
    services.history.chat = ChatService(api);
    services.history.team = TeamChatService(api);
    // The cards get a maker rather than a finished object, built over the services from
    // chatCardServices.
    services.cards = ChatCardActions::maker(chatCardServices(api));
    services.suggestions.goals = GoalService(api);
    // Each call makes a new stream client, owned by the parent it is given.
    services.stream = [client = &api](QObject* parent) { return new SSEClient(*client, parent); };
    services.warmUp = transcriptWarmUp();
    return services;
}

// The hub is handed on as it came, null included, both to the makers and to the screen's own
// services.
ChatScreenModel::Services chatScreenServices(APIClient& api, NotificationHub* hub)
{
    APIClient* client = &api;
    ChatScreenModel::Services services;
    services.voice = VoiceService(api);
    services.shelf = ArtifactShelfService(api);
    services.computerState = AgentLiveBrowserModel::fetchThrough(ComputerService(api));
    services.teamMenu = [client, hub](const QString& slug, const QString& label) {
        return std::make_unique<TeamMenuViewModel>(slug, label, teamMenuServices(*client, hub));
    };
    services.workerRun = [client, hub](const QString& agentId) {
        return std::make_unique<WorkerRunViewModel>(agentId, workerRunServices(*client, hub));
    };
    services.runFollower = [client] { return std::make_unique<BackgroundRunFollower>(runFollowerServices(*client)); };
    services.tools = [client, hub](const ChatBackend& backend, TeamMenuViewModel* teamMenu) {
        return std::make_unique<ComposerToolRowModel>(backend, teamMenu, composerToolServices(*client, hub));
    };
    services.call = [client](const QString& chatId) { return new VoiceCallModel(chatId, voiceCallServices(*client)); };
    // Only the preview maker is taken from the transcript's services; the rest of that temporary
    // bundle is dropped.
    services.artifactPreview = transcriptServices(api).artifactPreview;
    services.hub = hub;
    return services;
}

ChatModelStore::Services chatStoreServices(APIClient& api, NotificationHub* hub)
{
    ChatViewModel::Services chat = chatServices(api);
    // chatServices leaves the hub unset, so it is filled in here, before the bundle is moved into
    // the store's services.
    chat.hub = hub;
    ChatModelStore::Services services{std::move(chat), chatScreenServices(api, hub)};
    return services;
}
