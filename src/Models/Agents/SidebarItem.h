#pragma once

#include "Models/Agents/Agent.h"
#include "Models/Agents/Project.h"

#include <QList>
#include <QString>

#include <memory>
#include <variant>

// One row of the sidebar: an agent, a team formed from agents that share a group label,
// or a project. Its identity names it in the sidebar's lists; for agents and teams it is
// also what the directory's selection holds when the row is selected.
class SidebarItem {
public:
    struct Team {
        QString slug;
        QString label;         // the group label exactly as the agents carry it
        QList<Agent> members;  // in directory order
        bool operator==(const Team&) const = default;
    };

    enum class Kind { Agent, Team, Project };

    static SidebarItem agent(Agent agent) { return SidebarItem(AgentRow{QList<::Agent>{std::move(agent)}, 0}); }
    // The agent at `index` of `list`, which the item shares instead of copying the agent:
    // a directory's rows hold no copies of its agents. `index` must be within the list.
    static SidebarItem agent(const QList<::Agent>& list, qsizetype index)
    {
        return SidebarItem(AgentRow{list, index});
    }
    static SidebarItem team(QString slug, QString label, QList<Agent> members)
    {
        return SidebarItem(std::make_shared<const Team>(Team{std::move(slug), std::move(label), std::move(members)}));
    }
    static SidebarItem project(Project project)
    {
        return SidebarItem(std::make_shared<const ::Project>(std::move(project)));
    }

    Kind kind() const { return Kind(m_value.index()); }

    // The payload of its kind; null for the other kinds.
    const ::Agent* agent() const
    {
        const auto* row = std::get_if<AgentRow>(&m_value);
        return row ? &row->list.at(row->index) : nullptr;
    }
    const Team* team() const
    {
        const auto* shared = std::get_if<TeamRecord>(&m_value);
        return shared ? shared->get() : nullptr;
    }
    const ::Project* project() const
    {
        const auto* shared = std::get_if<ProjectRecord>(&m_value);
        return shared ? shared->get() : nullptr;
    }

    // The agent's id, "team:" + slug, or "project:" + the project's slug.
    QString id() const;

    static inline const QString teamPrefix = QStringLiteral("team:");
    static inline const QString projectPrefix = QStringLiteral("project:");

private:
    // An item is as large as its largest kind: a team or a project held inline would make
    // every agent row of a large directory carry its size.
    using TeamRecord = std::shared_ptr<const Team>;
    using ProjectRecord = std::shared_ptr<const ::Project>;
    // An agent as a place in an implicitly shared list: the list is never changed through
    // the item, so the agent stays where it is for as long as the item lives.
    struct AgentRow {
        QList<::Agent> list;
        qsizetype index = 0;
    };
    explicit SidebarItem(std::variant<AgentRow, TeamRecord, ProjectRecord> value) : m_value(std::move(value)) {}
    std::variant<AgentRow, TeamRecord, ProjectRecord> m_value;
};
