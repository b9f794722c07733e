#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QHashFunctions>
#include <QString>

// The client's reference to a would-be participant of a project: an employee by its
// identifier or a team by its slug.
struct ProjectMemberRef {
    enum class Kind { Agent, Team };
    Kind kind = Kind::Agent;
    QString value; // the employee's identifier or the team's slug

    static ProjectMemberRef agent(QString id) { return {Kind::Agent, std::move(id)}; }
    static ProjectMemberRef team(QString slug) { return {Kind::Team, std::move(slug)}; }

    // {"member_kind": "agent", "agent_id": id} or {"member_kind": "team", "team_slug": slug}.
    JSONObject payload() const;

    bool operator==(const ProjectMemberRef&) const = default;
};

size_t qHash(const ProjectMemberRef& ref, size_t seed = 0);
