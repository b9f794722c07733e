/*
 * Turns project participants into picker entries, and a picked value back into an assignee.
 */
#include "Models/Agents/ProjectAssigneeOption.h"

QList<ProjectAssigneeOption> ProjectAssigneeOption::of(const QList<ProjectMember>& members)
{
    QList<ProjectAssigneeOption> options;
    for (const ProjectMember& member : members) {
        // The employee reference wins if both are present. A missing stale flag counts as not
        // stale, so that team is offered.
        if (member.agent)
            options.append({QStringLiteral("agent:") + member.agent->id, member.agent->name});
        else if (member.team && member.stale != true)
            options.append({QStringLiteral("team:") + member.team->slug, member.team->label + QStringLiteral(" (team)")});
    }
    return options;
}

std::optional<ProjectAssignee> ProjectAssigneeOption::assignee(QStringView value)
{
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    // Rejects "x", ":x" and "team:"; "agent:a:b" passes as kind "agent", id "a:b".
    if (colon <= 0 || colon == value.size() - 1)
        return std::nullopt;
    return ProjectAssignee{value.left(colon).toString(), value.mid(colon + 1).toString()};
}
