#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// A host name of a connected domain pointed at one of the owner's published sites, and how
// far attaching it has come ("attached", "pending", "failed" or the service's own). Read
// strictly: a required text missing, null or mistyped, or an optional one mistyped, fails it.
struct SiteHostname {
    QString id;
    QString hostname;
    QString deployedSiteID;              // the OwnerSite it points at
    std::optional<QString> siteDomainID; // the SiteDomain it belongs to
    QString attachStatus;
    std::optional<QString> attachError;
    std::optional<QString> attachedAt;

    // Throws DecodeError as above.
    static SiteHostname fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const SiteHostname&) const = default;
};
