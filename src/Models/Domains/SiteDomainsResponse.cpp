#include "Models/Domains/SiteDomainsResponse.h"

#include "Models/Json/JsonDecode.h"

SiteDomainsResponse SiteDomainsResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the site domains");
    SiteDomainsResponse r;
    r.domains = Json::wholeListOrEmpty(o, u"domains", &SiteDomain::fromJson);
    r.hostnames = Json::wholeListOrEmpty(o, u"hostnames", &SiteHostname::fromJson);
    r.sites = Json::wholeListOrEmpty(o, u"sites", &OwnerSite::fromJson);
    return r;
}
