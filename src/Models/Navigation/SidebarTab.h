#pragma once

#include <QList>
#include <QString>

#include <optional>

// The sidebar's three tabs, in their order: model chats, employees (with teams and
// workers), projects.
enum class SidebarTab { Chat, Agents, Projects };

namespace SidebarTabs {

inline const QList<SidebarTab> allCases{SidebarTab::Chat, SidebarTab::Agents, SidebarTab::Projects};

// "chat", "agents", "projects".
QString rawValue(SidebarTab tab);
// Exactly the three raw values; nothing for any other text.
std::optional<SidebarTab> fromRawValue(QStringView text);

} // namespace SidebarTabs
