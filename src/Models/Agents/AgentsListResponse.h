#pragma once

#include "Models/Agents/Agent.h"
#include "Models/Agents/AgentActivity.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The reply of the directory request GET "api/v2/custom-agents".
//
// "agents" must be an array, read whole: one agent that fails to decode fails the
// reply (the directory then keeps the list it shows and reports the failure). The
// maps are strict:
// "unread" and "orchestratorUnread" (camel case; the snake-case spelling is not read)
// hold whole numbers, "activity" holds AgentActivity objects; a map with a value of
// another type fails the reply.
struct AgentsListResponse {
    QList<Agent> agents;
    std::optional<QMap<QString, qint64>> unread;             // per agent identifier
    std::optional<QMap<QString, qint64>> orchestratorUnread; // per team slug
    std::optional<QMap<QString, AgentActivity>> activity;

    // Throws DecodeError.
    static AgentsListResponse fromJson(const QJsonValue& value);
};
