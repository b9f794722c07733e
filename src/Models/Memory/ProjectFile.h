#pragma once

#include <QHashFunctions>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One material of a project: a stored file or a web link; identified by `id`. Read
// strictly: the four texts are required, the rest may be missing or null; "size_bytes"
// must be a whole number.
struct ProjectFile {
    QString id;
    QString url;  // the stored file or the linked page
    QString name; // the display name
    QString source; // "link" for a web link added by address; any other value is a stored file
    std::optional<QString> mime;
    std::optional<qint64> sizeBytes;     // "size_bytes"
    std::optional<QString> authorAgentId; // "author_agent_id"
    std::optional<QString> createdAt;     // "created_at", as sent

    bool isLink() const { return source == QLatin1String("link"); }

    // Throws DecodeError.
    static ProjectFile fromJson(const QJsonValue& value);
    // A list read whole: one material that fails fails the list.
    static QList<ProjectFile> listFromJson(const QJsonValue& value, QStringView key);

    bool operator==(const ProjectFile&) const = default;
};

size_t qHash(const ProjectFile& file, size_t seed = 0);
