#pragma once

#include "Models/Market/ProjectKnowledgeItem.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// One reply of a project's fact list: the facts in the service's order and how many facts
// each topic holds. Read strictly: one fact that fails, or a count that is not a whole
// number, fails the page.
struct ProjectKnowledgePage {
    std::optional<QList<ProjectKnowledgeItem>> items;
    std::optional<QMap<QString, qint64>> countsByTopic; // "counts_by_topic"
    std::optional<qint64> newCount;                     // "new_count"
    std::optional<QString> nextCursor;                  // "next_cursor": never followed

    // Throws DecodeError.
    static ProjectKnowledgePage fromJson(const QJsonValue& value);
    // The same from a reply's bytes, the lists parsed one element at a time (Json::readObject).
    static ProjectKnowledgePage fromBody(const QByteArray& body);
};
