/*
 * Writes a member reference as the JSON object that names it, under a key that depends on its
 * kind, and hashes it.
 */
#include "Models/Agents/ProjectMemberRef.h"

JSONObject ProjectMemberRef::payload() const
{
    if (kind == Kind::Team)
        return {{QStringLiteral("member_kind"), QStringLiteral("team")}, {QStringLiteral("team_slug"), value}};
    return {{QStringLiteral("member_kind"), QStringLiteral("agent")}, {QStringLiteral("agent_id"), value}};
}

size_t qHash(const ProjectMemberRef& ref, size_t seed)
{
    // Covers both fields that equality compares, so equal references hash alike.
    return qHashMulti(seed, int(ref.kind), ref.value);
}
