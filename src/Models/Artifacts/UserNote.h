#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

// A note in an employee's workspace, as the note fetch returns it (the whole reply body).
// Read strictly: "id" and "body" must be strings; the optional members may be missing or
// null and fail the note when present with another type.
struct UserNote {
    QString id;
    std::optional<QString> title;
    QString body; // Markdown
    std::optional<QStringList> tags;
    std::optional<bool> pinned;
    std::optional<QString> updatedAt; // "updated_at"
    std::optional<QString> createdAt; // "created_at"

    // Throws DecodeError.
    static UserNote fromJson(const QJsonValue& value);
    // The members under the keys they are read from; an absent member is left out.
    QJsonObject toJson() const;

    bool operator==(const UserNote&) const = default;
};
