/*
 * Chooses the path prefix by kind; anything other than an agent is a team.
 */
#include "Models/Goals/GoalScope.h"

#include "Net/Http/PathSegment.h"

QString GoalScope::base() const
{
    const QString prefix =
        m_kind == Kind::Agent ? QStringLiteral("api/v2/custom-agents/") : QStringLiteral("api/v2/teams/");
    return prefix + pathSegment(m_value);
}
