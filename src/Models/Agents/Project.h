#pragma once

#include "Models/Agents/ProjectMarket.h"
#include "Models/Agents/ProjectSettings.h"

#include <QHashFunctions>
#include <QJsonValue>
#include <QString>

#include <optional>

// One project as the service sends it. Identity in lists: `id`; everywhere in the
// directory a project is looked up by `slug`, which is also the path segment of every
// request about it. A read-only reply record: changes travel as their own request
// bodies, and the service answers with a fresh record.
struct Project {
    QString id;
    QString slug;
    QString label;
    QString brief;  // may be empty, but the key must be there
    QString status; // "active", "archived" or another state of the service
    std::optional<ProjectSettings> settings;
    std::optional<qint64> membersCount;     // "members_count": a whole number
    std::optional<QString> websiteUrl;      // "website_url"
    std::optional<QString> metricsCurrency; // "metrics_currency"
    std::optional<ProjectMarket> market;

    bool isArchived() const { return status == QLatin1String("archived"); }

    // Strict: the five texts are required, every other key has its exact JSON type
    // or is absent/null (no lenient numbers: "members_count" 3.5 or "3" fails). Keys the
    // record does not name are ignored. Throws DecodeError.
    static Project fromJson(const QJsonValue& value);

    bool operator==(const Project&) const = default;
};

size_t qHash(const Project& project, size_t seed = 0);
