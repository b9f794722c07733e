#pragma once

#include <QHashFunctions>
#include <QJsonValue>
#include <QString>

#include <optional>

// One competitor the service keeps for a project; identified by `id`. Read strictly, like
// the project's facts.
struct ProjectCompetitor {
    QString id;
    QString name;
    std::optional<QString> websiteUrl; // "website_url", as stored: possibly without a scheme
    std::optional<QString> sourceUrl;  // "source_url"
    std::optional<QString> positioning;
    std::optional<QString> pricingNote;   // "pricing_note"
    std::optional<bool> watch;            // shown as a badge when true
    std::optional<QString> lastCheckedAt; // "last_checked_at"
    std::optional<QString> origin;

    // Throws DecodeError.
    static ProjectCompetitor fromJson(const QJsonValue& value);

    bool operator==(const ProjectCompetitor&) const = default;
};

size_t qHash(const ProjectCompetitor& competitor, size_t seed = 0);
