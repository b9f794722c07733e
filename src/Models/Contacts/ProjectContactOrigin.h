#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// Where a project contact came from (a form, a page, the project itself). Read leniently:
// "kind" falls back to "project", "label" to empty.
struct ProjectContactOrigin {
    QString kind = QStringLiteral("project");
    std::optional<QString> id;
    QString label;

    // Throws DecodeError only when the value is not an object.
    static ProjectContactOrigin fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const ProjectContactOrigin&) const = default;
};
