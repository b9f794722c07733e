#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One DNS record the owner creates at their DNS host so that mail may leave from a sending
// domain. Read leniently: texts missing or of another type read as empty, the time to live
// is kept as text (a number becomes its whole decimal), the priority is read as a loose whole
// number; only a value that is not an object fails.
struct EmailDnsRecord {
    QString type;  // "MX", "TXT", … as sent
    QString name;  // relative to the domain; empty for the domain itself
    QString value;
    std::optional<QString> ttl;
    std::optional<qint64> priority;
    std::optional<QString> status;

    // type ":" name "=" value, joined as they are.
    QString identity() const;

    // Throws DecodeError when the value is not an object.
    static EmailDnsRecord fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const EmailDnsRecord&) const = default;
};
