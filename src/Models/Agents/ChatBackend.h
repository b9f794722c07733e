#pragma once

#include "Models/Agents/Agent.h"

#include <QString>

#include <optional>
#include <variant>

// The other side of a conversation: one employee, or a team with its slug, label and
// optional avatar address. Its identity is the employee's id or "team:" + the slug.
class ChatBackend {
public:
    struct Team {
        QString slug;
        QString label;
        std::optional<QString> avatar;
        bool operator==(const Team&) const = default;
    };

    enum class Kind { Agent, Team };

    static ChatBackend agent(Agent agent) { return ChatBackend(std::move(agent)); }
    static ChatBackend team(QString slug, QString label, std::optional<QString> avatar)
    {
        return ChatBackend(Team{std::move(slug), std::move(label), std::move(avatar)});
    }

    Kind kind() const { return Kind(m_value.index()); }
    const ::Agent* agent() const { return std::get_if<::Agent>(&m_value); }
    const Team* team() const { return std::get_if<Team>(&m_value); }

    QString id() const;

    // Same case with equal payloads (every field of the agents).
    bool operator==(const ChatBackend& other) const { return m_value == other.m_value; }

private:
    explicit ChatBackend(std::variant<::Agent, Team> value) : m_value(std::move(value)) {}
    std::variant<::Agent, Team> m_value;
};
