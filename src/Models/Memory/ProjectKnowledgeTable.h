#pragma once

#include <QHashFunctions>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One knowledge table of a project: its name and columns in display order; its rows are
// fetched on their own. Identified by `id`. Read strictly: "columns" must be there (it
// may be empty) and one column that fails fails the table.
struct ProjectKnowledgeTable {
    struct Column {
        std::optional<QString> id;
        QString name;
        std::optional<QString> type; // "number", "checkbox", anything else (or none) is text

        // Rows keep their cells under this key: the column's id, else its name.
        QString cellKey() const { return id.value_or(name); }

        static Column fromJson(const QJsonValue& value);
        bool operator==(const Column&) const = default;
    };

    QString id;
    QString name;
    std::optional<QString> description;
    QList<Column> columns;
    std::optional<QString> createdByAgentId; // "created_by_agent_id"
    std::optional<QString> authorName;       // "author_name"
    QString createdAt;                       // "created_at"
    QString updatedAt;                       // "updated_at"

    // Throws DecodeError.
    static ProjectKnowledgeTable fromJson(const QJsonValue& value);

    bool operator==(const ProjectKnowledgeTable&) const = default;
};

size_t qHash(const ProjectKnowledgeTable::Column& column, size_t seed = 0);
size_t qHash(const ProjectKnowledgeTable& table, size_t seed = 0);
