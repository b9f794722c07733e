#pragma once

#include "Models/Domains/SiteDnsProbe.h"
#include "Models/Domains/SiteDnsRecord.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One domain the owner connected for the sites employees publish: what it covers, whether
// the service verified it and its certificate, the DNS records to add (and a complete second
// set for registrars without ALIAS records), and what the last DNS look-up saw. Read
// leniently: only a missing or non-text "id" fails it; everything else takes its default.
struct SiteDomain {
    QString id;
    QString domain;
    QString kind = QStringLiteral("base_only"); // "base_only", "wildcard_only", "base_and_wildcard" or the service's
    bool isValidated = false;
    QString certStatus = QStringLiteral("none");
    std::optional<QString> certError;
    std::optional<QString> verifiedAt;
    std::optional<QString> createdAt;
    QList<SiteDnsRecord> dns;
    QList<SiteDnsRecord> dnsFallback;
    std::optional<QString> dnsKind;
    QString dnsReason;
    bool dnsUnsafeForMail = false;
    std::optional<SiteDnsProbe> dnsProbe;

    // The domain's state in one line: verified and its certificate, else what the last
    // look-up saw, else "Waiting for DNS".
    QString statusLine() const;
    // Whether the last look-up has not seen this record of the domain yet; false without a
    // probe.
    bool isMissing(const SiteDnsRecord& record) const;

    // Throws DecodeError when the value is not an object or has no text "id".
    static SiteDomain fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const SiteDomain&) const = default;
};
