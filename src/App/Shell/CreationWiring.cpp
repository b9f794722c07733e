/*
 * Wires agent creation and dictation to a client, each with its own VoiceService; a null hub is
 * passed on unchanged.
 */
#include "App/Shell/CreationWiring.h"

#include "Net/Http/APIClient.h"

CreateAgentViewModel::Services creationServices(APIClient& api, NotificationHub* hub)
{
    CreateAgentViewModel::Services services{CreateAgentService(api), VoiceService(api)};
    services.hub = hub;
    return services;
}

BriefDictation::Services dictationServices(APIClient& api)
{
    return {VoiceService(api)};
}
