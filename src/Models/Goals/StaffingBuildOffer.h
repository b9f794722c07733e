#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// An offer to build a new specialist for one goal, with the service's own description of
// it (`brief`). It counts only while `available`.
//
// Read field by field like every staffing record: a missing, null or mistyped member takes
// its default; only a value that is not an object fails.
struct StaffingBuildOffer {
    bool available = false;
    QString brief;
    bool needsOwner = false;              // "needs_owner"
    std::optional<QString> blockedReason; // "blocked_reason"

    static StaffingBuildOffer fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const StaffingBuildOffer&) const = default;
};

size_t qHash(const StaffingBuildOffer& offer, size_t seed = 0);
