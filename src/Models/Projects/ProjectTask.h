#pragma once

#include <QHashFunctions>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One card of a project's task board; identified by `id`. Read strictly: the five texts
// are required, "assignee_id" and "result_md" may be missing or null.
struct ProjectTask {
    QString id;
    QString text;
    QString status;       // "backlog", "pending", "running", "done", "cancelled" or another state
    QString assigneeKind; // "assignee_kind": "none", "team", otherwise an employee
    std::optional<QString> assigneeId; // "assignee_id": absent when nobody is assigned
    QString assigneeLabel;             // "assignee_label"
    std::optional<QString> resultMd;   // "result_md": the delivered result as Markdown

    // Throws DecodeError.
    static ProjectTask fromJson(const QJsonValue& value);
    // A board read whole: one card that fails fails the list.
    static QList<ProjectTask> listFromJson(const QJsonValue& value, QStringView key);

    bool operator==(const ProjectTask&) const = default;
};

size_t qHash(const ProjectTask& task, size_t seed = 0);
