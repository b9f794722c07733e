#pragma once

#include "Models/Domains/OwnerSite.h"
#include "Models/Domains/SiteDomain.h"
#include "Models/Domains/SiteHostname.h"
#include "Models/Json/WholeList.h"

#include <QJsonValue>

// The list reply of the site domains: the owner's domains, host names and published sites.
// The three lists are read apart, each whole: one item that fails (or a member that is not a
// list) empties that list alone, and the list says it was dropped, so a screen can tell an
// unreadable list from an empty one. Only a reply that is not an object fails.
struct SiteDomainsResponse {
    Json::WholeList<SiteDomain> domains;
    Json::WholeList<SiteHostname> hostnames;
    Json::WholeList<OwnerSite> sites;

    // Throws DecodeError when the reply is not an object.
    static SiteDomainsResponse fromJson(const QJsonValue& value);
};
