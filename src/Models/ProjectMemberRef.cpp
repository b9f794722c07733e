#include "Models/ProjectMemberRef.h"

JSONObject ProjectMemberRef::payload() const
{
    if (kind == Kind::Team)
        return {{QStringLiteral("member_kind"), QStringLiteral("team")}, {QStringLiteral("team_slug"), value}};
    return {{QStringLiteral("member_kind"), QStringLiteral("agent")}, {QStringLiteral("agent_id"), value}};
}
