// The site domains reply, read as the service's replies are read: any body either decodes or
// fails as a decoding error, and only a body that is not an object fails. Every record that
// decodes writes itself back as an equal record, its derived texts are made without a
// failure, and a dropped list holds nothing.
#include "FuzzInput.h"
#include "FuzzJson.h"
#include "Models/Domains/SiteDomainCopy.h"
#include "Models/Domains/SiteDomainsResponse.h"

using FuzzInput::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<QJsonValue> parsed = FuzzJson::document(data, size);
    if (!parsed)
        return 0;
    const std::optional<SiteDomainsResponse> reply = FuzzJson::decoded<SiteDomainsResponse>(*parsed);
    require(reply.has_value() == parsed->isObject());
    if (!reply)
        return 0;
    require(!reply->domains.dropped || reply->domains.items.isEmpty());
    require(!reply->hostnames.dropped || reply->hostnames.items.isEmpty());
    require(!reply->sites.dropped || reply->sites.items.isEmpty());
    for (const SiteDomain& domain : reply->domains.items) {
        require(SiteDomain::fromJson(domain.toJson()) == domain);
        require(!domain.statusLine().isEmpty());
        (void)SiteDomainCopy::kindLabel(domain.kind);
        for (const SiteDnsRecord& record : domain.dns + domain.dnsFallback) {
            (void)domain.isMissing(record);
            require(record.id().size() >= 3);
        }
    }
    for (const SiteHostname& host : reply->hostnames.items) {
        require(SiteHostname::fromJson(host.toJson()) == host);
        (void)SiteDomainCopy::attachLabel(host.attachStatus);
    }
    for (const OwnerSite& site : reply->sites.items) {
        require(OwnerSite::fromJson(site.toJson()) == site);
        (void)site.displayTitle();
    }
    return 0;
}
