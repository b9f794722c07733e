#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// One DNS record the owner adds at the registrar for a connected domain. Read leniently: a
// member that is missing, null or not text takes its default ("@" for the name, else empty);
// only a value that is not an object fails.
struct SiteDnsRecord {
    QString name = QStringLiteral("@"); // relative to `base`; "@" is the base itself
    QString base;
    QString type;
    QString value;

    // type ":" name "." base "=" value, joined as they are: the key of a list of records and
    // what a DNS probe's missing records are matched by. An empty name stays empty.
    QString id() const;

    // Throws DecodeError when the value is not an object.
    static SiteDnsRecord fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const SiteDnsRecord&) const = default;
};
