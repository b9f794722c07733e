#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

// What a project's employees did to reach a contact. The six counters are read as loose
// whole numbers (a number, a numeric text, a fraction cut toward zero), 0 when unreadable.
struct ProjectContactOutreach {
    qint64 sent = 0;
    qint64 replies = 0;
    qint64 calls = 0;
    qint64 bounced = 0;
    qint64 complained = 0;
    qint64 blocked = 0;
    std::optional<QString> lastKind;
    std::optional<QString> lastAt;
    std::optional<QString> lastSentAt;
    std::optional<QString> lastReplyAt;
    // The person answered and the answer waits for the owner's side.
    bool waitingReply = false;

    // "3 sent · 1 reply · 2 calls"; the counters below 1 are left out; "" when all are.
    QString line() const;
    // "Email bounces", "DM blocked", "Marked as spam", in that order, for the counters ≥ 1.
    QStringList deadChannels() const;

    // Throws DecodeError only when the value is not an object.
    static ProjectContactOutreach fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const ProjectContactOutreach&) const = default;
};
