#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// The payment provider connected as the project's source of revenue figures. Read strictly;
// every member optional.
struct ProjectRevenueSource {
    std::optional<QString> provider;
    std::optional<bool> isValid;
    std::optional<QString> lastSyncAt;
    std::optional<QString> lastError;

    static ProjectRevenueSource fromJson(const QJsonValue& value);
    bool operator==(const ProjectRevenueSource&) const = default;
};
