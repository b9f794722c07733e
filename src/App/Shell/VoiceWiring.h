#pragma once

#include "ViewModels/Voice/VoiceCallModel.h"
#include "ViewModels/Voice/VoiceInputModel.h"

class APIClient;

// Dictation and calls wired to a session's client.
VoiceInputModel::Services voiceInputServices(APIClient& api);
VoiceCallModel::Services voiceCallServices(APIClient& api, VoiceCallModel::Clock clock = {});
