#pragma once

#include "Models/Agents/ProjectAssignee.h"
#include "Models/Agents/ProjectMember.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// One entry of an assignee picker: the value it carries and the label it shows. The value is
// "agent:" + an employee's identifier or "team:" + a team's slug; the empty value names nobody.
struct ProjectAssigneeOption {
    QString value;
    QString label;

    // One option per participant, in roster order: an employee by its name, a team that
    // still exists (stale not true) by its label with " (team)"; nothing for a stale team or
    // a participant without a reference.
    static QList<ProjectAssigneeOption> of(const QList<ProjectMember>& members);

    // The assignee a value names, read by cutting at the first colon only: a kind and an
    // identifier, both not empty (the identifier may hold further colons); else nobody.
    static std::optional<ProjectAssignee> assignee(QStringView value);

    bool operator==(const ProjectAssigneeOption&) const = default;
};
