#pragma once

#include <QString>

// Whose goals a request addresses: one employee, or one team.
class GoalScope {
public:
    enum class Kind { Agent, Team };

    static GoalScope agent(QString id) { return GoalScope(Kind::Agent, std::move(id)); }
    static GoalScope team(QString slug) { return GoalScope(Kind::Team, std::move(slug)); }

    Kind kind() const { return m_kind; }
    // The employee identifier or the team slug.
    const QString& value() const { return m_value; }

    // "api/v2/custom-agents/" + id or "api/v2/teams/" + slug, the identifier encoded as
    // one path segment; no trailing slash.
    QString base() const;

    bool operator==(const GoalScope&) const = default;

private:
    GoalScope(Kind kind, QString value) : m_kind(kind), m_value(std::move(value)) {}
    Kind m_kind;
    QString m_value;
};
