#pragma once

#include "Core/Foundation/Preference.h"

#include <QString>

// The sidebar's stored preferences: which sections are folded and which teams are open, each a
// set of identifiers in one string (StoredIdSet).
namespace SidebarPreferences {

inline Preference<QString> collapsedSections()
{
    return {QStringLiteral("qx-collapsed-sections"), QString()};
}

inline Preference<QString> expandedTeams()
{
    return {QStringLiteral("qx-expanded-teams"), QString()};
}

} // namespace SidebarPreferences
