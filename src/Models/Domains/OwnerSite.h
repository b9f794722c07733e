#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One site the owner's employees published, as the attach sheet offers it. Read strictly:
// a missing or mistyped "id", or an optional text of another type, fails it.
struct OwnerSite {
    QString id;
    std::optional<QString> title;
    std::optional<QString> slug;
    std::optional<QString> url;
    std::optional<QString> updatedAt;

    // The title trimmed of white space and line breaks when that leaves something; else the
    // slug as it came (even empty), else the address, else "Site".
    QString displayTitle() const;

    // Throws DecodeError as above.
    static OwnerSite fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const OwnerSite&) const = default;
};
