#pragma once

#include "Models/Agents/ProjectMember.h"

#include <QList>
#include <QPair>
#include <QString>

// Project participants for tests: an employee, or a team with its people (identifier, name).
namespace ProjectMemberFixtures {

using Person = QPair<QString, QString>; // identifier, name

inline ProjectMember employee(const QString& id, const QString& name, bool stale = false)
{
    ProjectMember m;
    m.id = QStringLiteral("m-") + id;
    m.memberKind = QStringLiteral("agent");
    m.agent = ProjectMember::AgentRef{id, name, std::nullopt, std::nullopt, std::nullopt};
    if (stale)
        m.stale = true;
    return m;
}

inline ProjectMember team(const QString& slug, const QList<Person>& people, bool stale = false)
{
    ProjectMember m;
    m.id = QStringLiteral("m-") + slug;
    m.memberKind = QStringLiteral("team");
    ProjectMember::TeamRef ref;
    ref.slug = slug;
    ref.label = slug;
    for (const Person& person : people)
        ref.members.append({person.first, person.second, std::nullopt, std::nullopt});
    m.team = ref;
    if (stale)
        m.stale = true;
    return m;
}

} // namespace ProjectMemberFixtures
