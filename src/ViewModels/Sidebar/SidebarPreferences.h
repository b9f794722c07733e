#pragma once

#include "Core/Foundation/Preference.h"

#include <QString>
#include <QStringList>

// The sidebar's stored preferences: which sections are folded and which teams are open, each a
// set of identifiers in one string (StoredIdSet), and which chats talk to a model directly.
namespace SidebarPreferences {

inline Preference<QString> collapsedSections()
{
    return {QStringLiteral("qx-collapsed-sections"), QString()};
}

inline Preference<QString> expandedTeams()
{
    return {QStringLiteral("qx-expanded-teams"), QString()};
}

// The chats kept on this computer as talking to a model directly, by id, sorted. Older
// builds stored them as one text, an id a line; reading takes both.
inline Preference<QStringList> modelChatIds()
{
    return {QStringLiteral("qx-model-chat-ids"), QStringList()};
}

} // namespace SidebarPreferences
