/*
 * Reads the reply entry by entry, so a domain that EmailDomain::fromJson rejects costs only
 * itself, and writes the remaining ones back under "domains".
 */
#include "Models/Domains/EmailDomainsResponse.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"

EmailDomainsResponse EmailDomainsResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the sending domains");
    return {Json::listSkippingFailures(o.value(u"domains"), &EmailDomain::fromJson)};
}

QJsonObject EmailDomainsResponse::toJson() const
{
    return {{QStringLiteral("domains"), JsonWrite::value(domains)}};
}
