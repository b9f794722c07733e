#pragma once

#include "Models/Agents/ProjectMember.h"

#include <QList>
#include <QMap>
#include <QString>

// The names of a project's employees by identifier: every direct employee participant and
// every person of each team participant, in roster order (a participant that carries both
// names its employee first). The first name given for an identifier stays; stale
// participants count like any other.
namespace ProjectMemberNames {

QMap<QString, QString> byAgentID(const QList<ProjectMember>& members);

} // namespace ProjectMemberNames
