#pragma once

#include "Models/Domains/SiteDnsRecord.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

// What the service's last DNS look-up for a domain could see. Read leniently: flags default
// to false, the route seen to empty, and a missing list holding anything but objects reads
// as empty. The key "routingSeen" is the service's one camel-case name here.
struct SiteDnsProbe {
    bool ownership = false;
    bool routing = false;
    QList<SiteDnsRecord> missing; // the domain's records the look-up did not see yet
    QString routingSeen;

    // Whether the look-up has not seen `record` yet: its identity equals a missing entry's,
    // whole and case-sensitive.
    bool misses(const SiteDnsRecord& record) const;

    // Throws DecodeError when the value is not an object.
    static SiteDnsProbe fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const SiteDnsProbe&) const = default;
};
