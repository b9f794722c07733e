#pragma once

#include "Models/Agents/ProjectMember.h"

#include <QString>

#include <optional>

// How one participant of a project is named on the People tab.
namespace ProjectMemberTexts {

// A team's label with " · team of " and its member count; else the employee's name; else
// an em dash.
QString title(const ProjectMember& member);
// An employee's role (an empty role still counts) or "Employee", then " · " and the note
// when there is one, unchanged; a team that no longer exists says so; another team lists
// its members' names joined by ", ".
QString subtitle(const ProjectMember& member);
// "person.2.fill" for a participant whose kind is "team", else "person.fill".
QString symbol(const ProjectMember& member);
// The sidebar selection that opens the participant's chat: the employee's identifier, or
// "team:" + the team's slug (a stale team included); nothing without a reference.
std::optional<QString> chatSelection(const ProjectMember& member);

} // namespace ProjectMemberTexts
