#pragma once

#include "Models/Agents/Agent.h"
#include "Models/Agents/SidebarItem.h"
#include "Models/Agents/SidebarSection.h"

#include <QList>
#include <QSet>
#include <QString>

// The directory's order and the sections of its employees tab, derived from its agents
// alone: plain functions of their inputs, so that a large directory is derived off the main
// thread (the directory model does so after every fetch) and the same rules serve the main
// thread's own updates.
struct DirectorySections {
    // What decides the sections besides the agents.
    struct Inputs {
        QSet<QString> modelChatIds;      // model chats remembered on this installation
        QSet<QString> projectAgentIds;   // agents that work in a project (listed under it)
        QSet<QString> projectTeamSlugs;  // teams that work in a project
        bool operator==(const Inputs&) const = default;
    };

    // The sections of the employees tab ("__teams", "__employees", "__workflow"; none when
    // no agent is listed) and every team formed from group labels, a team of a project
    // included.
    struct Result {
        QList<SidebarSection> sections;
        QList<SidebarItem> teams;
    };

    // Shown in the directory: active agents and every team's orchestrator.
    static bool isVisible(const Agent& agent);
    // A model chat: preset kind or agent type "model_chat", or remembered on this installation.
    static bool isModelChat(const Agent& agent, const QSet<QString>& modelChatIds);

    // The agent order: orchestrators, then pinned, then names under the user's locale
    // (case-insensitive); stable. A list already in order is only checked, and not copied.
    static QList<Agent> sorted(QList<Agent> agents);
    // The position in `agents` (in order) where `agent` belongs: after every agent that
    // does not come after it.
    static qsizetype placeFor(const QList<Agent>& agents, const Agent& agent);

    // The rows of the sections point into `agents` and share it: no agent is copied.
    // `inOrder`: `agents` is known to be in the directory's order (as sorted() leaves it),
    // so no order is checked; otherwise each section is put in order.
    static Result derive(const QList<Agent>& agents, bool inOrder, const Inputs& inputs);
};
