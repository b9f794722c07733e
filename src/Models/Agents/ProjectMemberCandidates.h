#pragma once

#include "Models/Agents/Agent.h"
#include "Models/Agents/Project.h"
#include "Models/Agents/ProjectMember.h"
#include "Models/Agents/ProjectMemberRef.h"
#include "Models/Agents/SidebarItem.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

// The teams and employees that may be added to one project, each sorted by name.
namespace ProjectMemberCandidates {

struct Candidate {
    ProjectMemberRef ref;
    QString title;    // the employee's name or the team's label
    QString subtitle; // the employee's description, or the team's size
    std::optional<QString> avatarUrl;
    std::optional<QString> occupiedBy; // the other project that already holds it

    // "team:" + slug or "agent:" + the employee's id.
    QString id() const;
    bool operator==(const Candidate&) const = default;
};

struct Result {
    QList<Candidate> teams;
    QList<Candidate> agents;
};

// Leaves out what is not offered (orchestrators, model chats, employees inside a team,
// employees that are not active, agents for which `isSelectable` is false) and what is
// already in the target project; marks what works in another project. Pure.
Result build(const QString& targetSlug, const QList<Agent>& agents, const QList<SidebarItem>& teams,
             const QMap<QString, QList<ProjectMember>>& rosters, const QList<Project>& projects,
             const std::function<bool(const Agent&)>& isSelectable);

} // namespace ProjectMemberCandidates
