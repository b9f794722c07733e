#include "App/Shell/VoiceWiring.h"

#include "Net/Http/APIClient.h"

VoiceInputModel::Services voiceInputServices(APIClient& api)
{
    return {VoiceService(api)};
}

VoiceCallModel::Services voiceCallServices(APIClient& api, VoiceCallModel::Clock clock)
{
    return {VoiceService(api), api.baseURL(), std::move(clock)};
}
