#pragma once

#include <QHashFunctions>
#include <QJsonValue>
#include <QString>

// One entry of a project's activity feed; identified by `id`, which is also the paging
// cursor (a 64-bit number, kept exactly). Read strictly: all six members are required.
// Kinds the feed tells apart include "project_created", "member_added", "material_added",
// "note_added", "goal_created", "task_created", "task_assigned" and "task_done"; any
// other text is a kind as well.
struct ProjectEvent {
    qint64 id = 0;
    QString kind;
    QString actorLabel; // "actor_label"
    QString title;
    QString detail;
    QString createdAt; // "created_at", ISO-8601 text kept as sent

    // Throws DecodeError.
    static ProjectEvent fromJson(const QJsonValue& value);

    bool operator==(const ProjectEvent&) const = default;
};

size_t qHash(const ProjectEvent& event, size_t seed = 0);
