/*
 * Reads the single optional service name from JSON and writes it back under the same key, keeping
 * the text untrimmed; MarketplaceWorker trims it when it picks the service to show.
 */
#include "Models/Marketplace/MarketplaceCapabilities.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

MarketplaceCapabilities MarketplaceCapabilities::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a marketplace employee's capabilities");
    MarketplaceCapabilities capabilities;
    capabilities.service = StrictJson::optString(o, u"service", u"a marketplace employee's capabilities");
    return capabilities;
}

QJsonObject MarketplaceCapabilities::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("service"), service);
    return o;
}
