#pragma once

#include "Models/ProjectSettings.h"

#include <QJsonValue>
#include <QString>

#include <optional>

// One project as the service sends it. Identity in lists: `id`; everywhere in the
// directory a project is looked up by `slug`.
struct Project {
    QString id;
    QString slug;
    QString label;
    QString brief;
    QString status;
    std::optional<ProjectSettings> settings;
    std::optional<qint64> membersCount;     // "members_count": a whole number
    std::optional<QString> websiteUrl;      // "website_url"
    std::optional<QString> metricsCurrency; // "metrics_currency"

    bool isArchived() const { return status == QLatin1String("archived"); }

    // Strict: the five texts are required, every other key has its exact JSON type
    // or is absent/null. Throws DecodeError.
    static Project fromJson(const QJsonValue& value);

    bool operator==(const Project&) const = default;
};
