#pragma once

#include "Models/Agents/AgentsListResponse.h"
#include "Models/Agents/Project.h"
#include "Models/Agents/ProjectMember.h"

#include <QList>
#include <QMap>

class AgentListViewModel;
class QObject;

// A believable directory for the gallery's main window and sidebar screens: two teams
// with their leads, employees, a worker, model chats, and three projects with their
// participants. Nothing here talks to the network.
namespace DirectorySamples {

AgentsListResponse agents();
QList<Project> projects();
QMap<QString, QList<ProjectMember>> rosters();

// A directory filled with the samples (agents, projects, rosters) on a client whose
// address nothing answers, owned by `owner`.
AgentListViewModel* directory(QObject* owner);

} // namespace DirectorySamples
