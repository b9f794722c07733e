#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One entry of a contact's history. Read strictly: "id", "kind" and "summary" are required
// texts, and an optional member of another type fails the entry.
struct CrmContactActivity {
    QString id;
    QString kind;
    QString summary;
    std::optional<QString> actorAgentID;
    std::optional<QString> occurredAt;

    static CrmContactActivity fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const CrmContactActivity&) const = default;
};
