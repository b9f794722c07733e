#pragma once

#include "App/Shell/ComposerWiring.h"
#include "App/Shell/VoiceWiring.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/Composer/ComposerToolRowModel.h"
#include "ViewModels/Voice/VoiceInputModel.h"
#include "Views/Composer/ChatComposerView.h"

#include <memory>

// A composer shown alone: tools and dictation of its own on the fixture's client, its tools'
// runs reported into the chat.
struct LoneComposer {
    ComposerToolRowModel tools;
    ChatComposerView view;

    LoneComposer(ChatViewModel& chat, APIClient& api)
        : tools(chat.backend(), nullptr, composerToolServices(api)),
          view(chat, tools, std::make_unique<VoiceInputModel>(chat, voiceInputServices(api)))
    {
        tools.setChat(&chat);
    }
};
