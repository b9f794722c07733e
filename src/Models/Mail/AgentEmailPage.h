#pragma once

#include "Models/Mail/AgentEmailMessage.h"

#include <QJsonValue>
#include <QList>

#include <optional>

// One page of an employee's mailbox, newest first. Every key is read leniently, and a message
// that cannot be read (no whole-number "id") is dropped alone; only a reply that is no JSON
// object fails.
struct AgentEmailPage {
    QList<AgentEmailMessage> items;
    std::optional<qint64> nextBeforeId; // the cursor of the next older page
    std::optional<qint64> unreadTotal;  // unread received messages as the service counts them

    // Throws DecodeError when the value is no object.
    static AgentEmailPage fromJson(const QJsonValue& value);
    bool operator==(const AgentEmailPage&) const = default;
};
