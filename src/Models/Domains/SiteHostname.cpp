#include "Models/Domains/SiteHostname.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

SiteHostname SiteHostname::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a site host name");
    constexpr QStringView of = u"a site host name";
    SiteHostname h;
    h.id = StrictJson::string(o, u"id", of);
    h.hostname = StrictJson::string(o, u"hostname", of);
    h.deployedSiteID = StrictJson::string(o, u"deployed_site_id", of);
    h.siteDomainID = StrictJson::optString(o, u"site_domain_id", of);
    h.attachStatus = StrictJson::string(o, u"attach_status", of);
    h.attachError = StrictJson::optString(o, u"attach_error", of);
    h.attachedAt = StrictJson::optString(o, u"attached_at", of);
    return h;
}

QJsonObject SiteHostname::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("hostname"), hostname},
                  {QStringLiteral("deployed_site_id"), deployedSiteID},
                  {QStringLiteral("attach_status"), attachStatus}};
    JsonWrite::optional(o, QStringLiteral("site_domain_id"), siteDomainID);
    JsonWrite::optional(o, QStringLiteral("attach_error"), attachError);
    JsonWrite::optional(o, QStringLiteral("attached_at"), attachedAt);
    return o;
}
