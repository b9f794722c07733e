#pragma once

#include <QHashFunctions>
#include <QJsonValue>
#include <QString>

#include <optional>

// One deep-read run of a project: a full read ("full") or a competitor scan
// ("competitor_scan"). Read strictly.
struct ProjectResearchJob {
    QString id;
    QString status; // "pending" and "running" are in progress; nothing else is interpreted
    std::optional<QString> mode;
    std::optional<QString> trigger;
    std::optional<QString> directive;
    std::optional<QString> lastError;   // "last_error"
    std::optional<QString> startedAt;   // "started_at"
    std::optional<QString> completedAt; // "completed_at", ISO-8601
    std::optional<QString> createdAt;   // "created_at"

    bool inProgress() const;

    // Throws DecodeError.
    static ProjectResearchJob fromJson(const QJsonValue& value);

    bool operator==(const ProjectResearchJob&) const = default;
};

size_t qHash(const ProjectResearchJob& job, size_t seed = 0);
