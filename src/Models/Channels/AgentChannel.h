#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One channel of an employee as the service keeps it: its managed mailbox ("email"), a phone
// line (a type of ChannelCatalog::phoneChannelTypes) or another kind, passed through as it
// came. Read strictly: "id" and "channel_type" are required texts, the others may be missing
// or null, and a member of another type fails the record. Written back under the same keys,
// absent members left out.
struct AgentChannel {
    QString id;
    QString channelType;                       // "channel_type"
    std::optional<QString> status;             // absent reads as "active"
    std::optional<QString> displayName;        // "display_name"
    std::optional<QString> botUsername;        // "bot_username"
    std::optional<QString> connectedAccountId; // "connected_account_id"
    std::optional<QString> errorMessage;       // "error_message"
    std::optional<JSONValue::Object> metadata;

    // In use: its status (taken as "active" when absent), in any letter case, is "active" or
    // "connected", and it carries no error message at all (an empty one counts as one).
    bool usable() const;

    // Throws DecodeError.
    static AgentChannel fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const AgentChannel&) const = default;
};
