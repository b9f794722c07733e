#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One item of a project's shelf: something its employees delivered (a document, a site, a
// sheet, a picture…). Its address is its identity and what renaming and hiding name. Read
// leniently: only a text "url" is required; every other key falls back on its own.
struct ProjectArtifact {
    QString url;
    QString name;                         // may be blank
    QString kind = QStringLiteral("document");
    std::optional<QString> by;            // who delivered it, for display
    std::optional<QString> goalID;        // "goal_id": the goal whose run produced it
    std::optional<QString> createdAt;     // "created_at", ISO-8601 as sent

    const QString& id() const { return url; }
    // The trimmed name; for a blank one the last component of the address's path, or the
    // address itself when it does not read as one.
    QString displayName() const;

    // Throws DecodeError when the value is not an object or has no text "url".
    static ProjectArtifact fromJson(const QJsonValue& value);
    // The same keys; absent members are left out.
    QJsonObject toJson() const;

    bool operator==(const ProjectArtifact&) const = default;
};

size_t qHash(const ProjectArtifact& artifact, size_t seed = 0);
