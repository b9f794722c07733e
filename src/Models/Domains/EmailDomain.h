#pragma once

#include "Models/Domains/EmailDnsRecord.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One sending domain: a domain of the owner's from which the employees' mail leaves once its
// DNS records are in place, its verification status ("verified", "pending", "failed",
// "temporary_failure", "not_started" or the service's own) and the records to create. Read
// leniently: only a missing or non-text "id" fails it; a missing status is "not_started", and
// a record list holding anything but objects reads as empty.
struct EmailDomain {
    using Record = EmailDnsRecord;

    QString id;
    QString domain;
    QString region;
    QString status = QStringLiteral("not_started");
    QList<Record> records;
    std::optional<QString> verifiedAt;
    std::optional<QString> createdAt;

    bool isVerified() const { return status == QLatin1String("verified"); }
    // The status as the owner reads it; an unknown one with its underscores as blanks and each
    // word capitalised ("" stays "").
    QString statusLine() const;

    // Throws DecodeError when the value is not an object or has no text "id".
    static EmailDomain fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const EmailDomain&) const = default;
};
