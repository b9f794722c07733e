#pragma once

#include "Views/ChatScreen/ChatHeaderView.h"

class DetailScreenRegistry;
struct DetailScreenContext;

// What the chat header's Memory pill shows: an employee's panel, and a team's over its members;
// and what an employee's Calendar, Metrics, Email, Phone and Services pills show.
struct ChatMemoryPanelMakers {
    ChatHeaderView::MemoryPanelMaker employee;
    ChatHeaderView::TeamMemoryPanelMaker team;
    ChatHeaderView::AgentPanelMaker calendar;
    ChatHeaderView::AgentPanelMaker metrics;
    ChatHeaderView::AgentPanelMaker phone;
    ChatHeaderView::AgentPanelMaker email;
    ChatHeaderView::AgentPanelMaker services;
    ChatHeaderView::AgentPanelMaker contacts;
};
// Makes what the chat header's Memory pill shows, for the screen's context; the panels keep
// their models in the chat's screen model.
using ChatMemoryPanels =
    std::function<ChatMemoryPanelMakers(const DetailScreenContext& context, ChatScreenModel& screen)>;

// The detail screens of this feature, handed to the main window's registry.
void addChatDetailScreens(DetailScreenRegistry& registry, ChatMemoryPanels memoryPanels = {});
