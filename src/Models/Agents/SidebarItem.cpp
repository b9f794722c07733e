/*
 * Builds a row's identity from whichever payload the item holds.
 */
#include "Models/Agents/SidebarItem.h"

QString SidebarItem::id() const
{
    if (auto a = agent())
        return a->id;
    if (auto t = team())
        return teamPrefix + t->slug;
    // Neither an agent nor a team, so the variant holds a project.
    return projectPrefix + project()->slug;
}
