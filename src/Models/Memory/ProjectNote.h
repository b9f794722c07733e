#pragma once

#include <QHashFunctions>
#include <QJsonValue>
#include <QString>

#include <optional>

// One note of a project's shared memory: a fact the owner taught or a participant
// learned. Identified by `id`, a 64-bit number (unlike the other identifiers of a
// project's materials) kept exactly. Read strictly.
struct ProjectNote {
    qint64 id = 0;
    QString author; // who wrote it, as the service names the author
    std::optional<QString> authorAgentId; // "author_agent_id"
    QString content;
    std::optional<QString> createdAt; // "created_at", as sent

    // Throws DecodeError.
    static ProjectNote fromJson(const QJsonValue& value);

    bool operator==(const ProjectNote&) const = default;
};

size_t qHash(const ProjectNote& note, size_t seed = 0);
