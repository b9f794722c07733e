/*
 * Turns agents, sidebar teams and project rosters into the two lists a project can draw new
 * members from. build first indexes the rosters by employee and by team, then walks the teams,
 * then the agents, looking each up in those indexes to drop members of the target project and mark
 * those held by another. The team pass must come before the agent pass, because it collects the
 * employees that the agent pass leaves out.
 */
#include "Models/Agents/ProjectMemberCandidates.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace ProjectMemberCandidates {

// The prefix keeps a team and an employee apart when slug and id are the same text: "7" gives
// "team:7" or "agent:7".
QString Candidate::id() const
{
    return (ref.kind == ProjectMemberRef::Kind::Team ? QStringLiteral("team:") : QStringLiteral("agent:")) + ref.value;
}

namespace {

// The sort is stable, so titles that compare equal, such as "Ops" and "ops", keep their input
// order.
void sortByTitle(QList<Candidate>& list)
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(list.begin(), list.end(), [&collator](const Candidate& a, const Candidate& b) {
        return collator.compare(a.title, b.title) < 0;
    });
}

} // namespace

Result build(const QString& targetSlug, const QList<Agent>& agents, const QList<SidebarItem>& teams,
             const QMap<QString, QList<ProjectMember>>& rosters, const QList<Project>& projects,
             const std::function<bool(const Agent&)>& isSelectable)
{
    QHash<QString, QString> projectNames;
    for (const Project& p : projects)
        if (!projectNames.contains(p.slug))
            projectNames.insert(p.slug, p.label);
    // A slug with no entry in `projects` is shown as itself.
    auto nameOf = [&projectNames](const QString& slug) { return projectNames.value(slug, slug); };

    // insert overwrites and the QMap is walked in ascending slug order, so an employee rostered
    // under both "alpha" and "beta" is recorded under "beta".
    QHash<QString, QString> agentProject; // employee id -> project slug
    QHash<QString, QString> teamProject;  // team slug -> project slug
    QSet<QString> rosteredTeamEmployees;
    for (auto it = rosters.cbegin(); it != rosters.cend(); ++it) {
        for (const ProjectMember& m : it.value()) {
            if (m.memberKind == QLatin1String("agent") && m.agent) {
                agentProject.insert(m.agent->id, it.key());
            } else if (m.memberKind == QLatin1String("team") && m.team) {
                teamProject.insert(m.team->slug, it.key());
                // A rostered team places its members in the project too; the team pass uses this
                // for teams whose own slug is in no roster.
                for (const auto& x : m.team->members) {
                    agentProject.insert(x.id, it.key());
                    rosteredTeamEmployees.insert(x.id);
                }
            }
        }
    }

    Result result;
    QSet<QString> teamEmployees;
    for (const SidebarItem& item : teams) {
        const SidebarItem::Team* team = item.team();
        if (!team)
            continue;
        // Runs before the target check below, so the members of a team that is then skipped still
        // stay out of the agents list.
        for (const Agent& member : team->members)
            teamEmployees.insert(member.id);
        std::optional<QString> project;
        if (auto it = teamProject.constFind(team->slug); it != teamProject.cend()) {
            project = it.value();
        } else {
            // A team without a roster entry takes the project of its first member that has one:
            // members in none, "alpha" and "beta" give "alpha".
            for (const Agent& member : team->members)
                if (auto a = agentProject.constFind(member.id); a != agentProject.cend()) {
                    project = a.value();
                    break;
                }
        }
        // An empty optional equals no string, so a team without a project is kept whatever the
        // target slug is.
        if (project == targetSlug)
            continue;
        Candidate c;
        c.ref = ProjectMemberRef::team(team->slug);
        c.title = team->label;
        c.subtitle = team->members.size() == 1 ? QStringLiteral("1 employee")
                                               : QString::number(team->members.size()) + QStringLiteral(" employees");
        if (!team->members.isEmpty())
            c.avatarUrl = team->members.first().avatarUrl;
        if (project)
            c.occupiedBy = nameOf(*project);
        result.teams.append(std::move(c));
    }

    for (const Agent& a : agents) {
        if (teamEmployees.contains(a.id) || rosteredTeamEmployees.contains(a.id))
            continue;
        if (a.isOrchestrator().value_or(false) || a.presetKind() == QStringLiteral("model_chat"))
            continue;
        // An empty function means no extra filter; calling it would throw std::bad_function_call.
        if (isSelectable && !isSelectable(a))
            continue;
        // An agent without a status counts as active.
        if (a.status().value_or(QStringLiteral("active")) != QLatin1String("active"))
            continue;
        const auto project = agentProject.constFind(a.id);
        if (project != agentProject.cend() && project.value() == targetSlug)
            continue;
        Candidate c;
        c.ref = ProjectMemberRef::agent(a.id);
        c.title = a.name;
        c.subtitle = a.description.value_or(QString());
        c.avatarUrl = a.avatarUrl;
        if (project != agentProject.cend())
            c.occupiedBy = nameOf(project.value());
        result.agents.append(std::move(c));
    }

    sortByTitle(result.teams);
    sortByTitle(result.agents);
    return result;
}

} // namespace ProjectMemberCandidates
