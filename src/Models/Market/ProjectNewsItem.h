#pragma once

#include <QHashFunctions>
#include <QJsonValue>
#include <QString>

#include <optional>

// One article of a project's market news; identified by `url`. Read strictly.
struct ProjectNewsItem {
    QString title;
    QString url;
    std::optional<QString> snippet;
    std::optional<QString> host;        // the source site, shown as sent
    std::optional<QString> publishedAt; // "published_at", ISO-8601

    // Throws DecodeError.
    static ProjectNewsItem fromJson(const QJsonValue& value);

    bool operator==(const ProjectNewsItem&) const = default;
};

size_t qHash(const ProjectNewsItem& item, size_t seed = 0);
