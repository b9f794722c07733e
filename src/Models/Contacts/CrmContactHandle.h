#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One profile of a contact on a platform ("telegram", "x", "linkedin" …, in lower case).
// Read leniently: a missing or mistyped "platform" reads as "other", "handle" as empty.
struct CrmContactHandle {
    QString platform = QStringLiteral("other");
    QString handle;
    std::optional<QString> profileURL;

    // platform + ":" + handle.
    QString id() const { return platform + QLatin1Char(':') + handle; }

    // Throws DecodeError only when the value is not an object.
    static CrmContactHandle fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const CrmContactHandle&) const = default;
};
