#pragma once

#include <QHashFunctions>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

// One note of a project's knowledge base; identified by `id`. Read strictly: "tags"
// must be there (it may be an empty list) and "pinned" must be a flag.
struct ProjectKnowledgeNote {
    QString id;
    std::optional<QString> title;
    QString body;
    QString authorKind; // "author_kind": "agent" for a participant; anything else is the owner
    std::optional<QString> authorAgentId; // "author_agent_id"
    std::optional<QString> authorName;    // "author_name": shown instead of the kind when present
    bool pinned = false;
    QStringList tags;
    QString createdAt; // "created_at"
    QString updatedAt; // "updated_at"

    // Throws DecodeError.
    static ProjectKnowledgeNote fromJson(const QJsonValue& value);

    bool operator==(const ProjectKnowledgeNote&) const = default;
};

size_t qHash(const ProjectKnowledgeNote& note, size_t seed = 0);
