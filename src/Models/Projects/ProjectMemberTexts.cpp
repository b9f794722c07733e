/*
 * Builds a participant's display texts and its chat selection from the optional team and agent
 * references, testing each one before reading through it, so a participant with neither still gets
 * a title, a subtitle and a symbol.
 */
#include "Models/Projects/ProjectMemberTexts.h"

#include <QStringList>

namespace ProjectMemberTexts {

QString title(const ProjectMember& member)
{
    if (member.team)
        return member.team->label + QStringLiteral(" · team of ") + QString::number(member.team->members.size());
    if (member.agent)
        return member.agent->name;
    return QString(QChar(0x2014));
}

QString subtitle(const ProjectMember& member)
{
    if (!member.team) {
        QString line = member.agent && member.agent->role ? *member.agent->role : QStringLiteral("Employee");
        if (!member.note.isEmpty())
            line += QStringLiteral(" · ") + member.note;
        return line;
    }
    if (member.stale == true)
        return QStringLiteral("This team no longer exists — remove it.");
    QStringList names;
    for (const auto& m : member.team->members)
        names.append(m.name);
    return names.join(QStringLiteral(", "));
}

QString symbol(const ProjectMember& member)
{
    return member.memberKind == QLatin1String("team") ? QStringLiteral("person.2.fill") : QStringLiteral("person.fill");
}

std::optional<QString> chatSelection(const ProjectMember& member)
{
    // The employee is tried before the team here, while title() tries the team first: a
    // participant that carries both is titled by its team and opens the employee's chat.
    if (member.agent)
        return member.agent->id;
    if (member.team)
        return QStringLiteral("team:") + member.team->slug;
    return std::nullopt;
}

} // namespace ProjectMemberTexts
