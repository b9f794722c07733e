#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QString>

// Who a new goal or a task card goes to: a team (kind "team", `id` its slug) or an
// employee (any other kind, `id` its identifier).
struct ProjectAssignee {
    QString kind;
    QString id;

    bool isTeam() const { return kind == QLatin1String("team"); }

    // Adds "assignee_kind" with the kind, and "team_slug" or "agent_id" with the identifier.
    void addTo(JSONObject& body) const;

    bool operator==(const ProjectAssignee&) const = default;
};
