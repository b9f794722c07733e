#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// An offer to staff one goal with a ready-made role from the service's catalogue; hired or
// dismissed by its `key`. It counts only while `available`.
//
// Read field by field like every staffing record: a missing, null or mistyped member takes
// its default; only a value that is not an object fails.
struct StaffingPlaybookOffer {
    bool available = false;
    QString key;
    QString name;
    QString catalog;
    QString role;
    bool needsOwner = false;              // "needs_owner"
    std::optional<QString> blockedReason; // "blocked_reason"

    static StaffingPlaybookOffer fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const StaffingPlaybookOffer&) const = default;
};

size_t qHash(const StaffingPlaybookOffer& offer, size_t seed = 0);
