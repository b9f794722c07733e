#pragma once

#include "Models/Teams/LoopToolConfig.h"

#include <QString>

#include <optional>

// The loop settings of a chat as the loop panel shows them: the settings, whether a save
// runs, whether they have loaded (or a load runs), and the last success and failure
// texts.
struct LoopToolPanelState {
    LoopToolConfig config;
    bool busy = false;
    bool loaded = false;
    bool loading = false;
    std::optional<QString> notice;
    std::optional<QString> error;
};
