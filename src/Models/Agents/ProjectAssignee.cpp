/*
 * Writes an assignee into a request body; kind "agent" with id "a1" gives "assignee_kind": "agent"
 * and "agent_id": "a1".
 */
#include "Models/Agents/ProjectAssignee.h"

void ProjectAssignee::addTo(JSONObject& body) const
{
    body.insert(QStringLiteral("assignee_kind"), kind);
    body.insert(isTeam() ? QStringLiteral("team_slug") : QStringLiteral("agent_id"), id);
}
