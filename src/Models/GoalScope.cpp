#include "Models/GoalScope.h"

#include "Net/PathSegment.h"

QString GoalScope::base() const
{
    const QString prefix =
        m_kind == Kind::Agent ? QStringLiteral("api/v2/custom-agents/") : QStringLiteral("api/v2/teams/");
    return prefix + pathSegment(m_value);
}
