/*
 * Maps agent ids to names over a project's direct members and the people in its teams; the first
 * name met for an id wins.
 */
#include "Models/Projects/ProjectMemberNames.h"

namespace ProjectMemberNames {

QMap<QString, QString> byAgentID(const QList<ProjectMember>& members)
{
    QMap<QString, QString> names;
    // QMap::insert replaces an existing value, so the check is what keeps the earlier name.
    const auto add = [&names](const QString& id, const QString& name) {
        if (!names.contains(id))
            names.insert(id, name);
    };
    for (const ProjectMember& member : members) {
        if (member.agent)
            add(member.agent->id, member.agent->name);
        if (member.team)
            for (const ProjectMember::TeamRef::Member& person : member.team->members)
                add(person.id, person.name);
    }
    return names;
}

} // namespace ProjectMemberNames
