#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One employee's live session on a cloud computer. Decoded strictly; times stay the
// service's text.
struct AgentBrowserSession {
    QString agentId;
    std::optional<QString> agentName;
    std::optional<QString> liveViewUrl;
    std::optional<QString> sessionKind;
    std::optional<QString> goalId;
    std::optional<QString> sessionId;
    std::optional<QString> expiresAt;

    static AgentBrowserSession fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
    bool operator==(const AgentBrowserSession&) const = default;
};
