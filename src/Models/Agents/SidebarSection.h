#pragma once

#include "Models/Agents/SidebarItem.h"

#include <QList>
#include <QString>

#include <optional>

// A titled group of sidebar rows. Identities: "__teams", "__employees", "__workflow"
// (agents tab), "__chats" (chat tab), "__projects" (projects tab).
struct SidebarSection {
    QString id;
    std::optional<QString> title;
    QList<SidebarItem> items;
};
