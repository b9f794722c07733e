#pragma once

#include "Views/Chat/ChatHeaderView.h"

class DetailScreenRegistry;
struct DetailScreenContext;

// Makes what the chat header's Memory pill shows, for the screen's context.
using ChatMemoryPanels = std::function<ChatHeaderView::MemoryPanelMaker(const DetailScreenContext& context)>;

// The detail screens of this feature, handed to the main window's registry.
void addChatDetailScreens(DetailScreenRegistry& registry, ChatMemoryPanels memoryPanels = {});
