/*
 * Converts a summary entry between JSON and its struct, with the same four keys in both
 * directions. Reading throws if a member fails, so a returned entry was read whole.
 */
#include "Models/Marketplace/MarketplaceSummaryWorker.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

MarketplaceSummaryWorker MarketplaceSummaryWorker::fromJson(const QJsonValue& value)
{
    static constexpr QStringView of = u"a marketplace summary";
    const QJsonObject o = Json::object(value, of);
    MarketplaceSummaryWorker worker;
    worker.id = StrictJson::string(o, u"id", of);
    worker.name = StrictJson::string(o, u"name", of);
    worker.service = StrictJson::optString(o, u"service", of);
    worker.installsCount = StrictJson::optInteger(o, u"installs_count", of);
    return worker;
}

QJsonObject MarketplaceSummaryWorker::toJson() const
{
    QJsonObject o;
    // Both are written even when empty, because fromJson requires them; the other two go through
    // the optional writer.
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("name"), name);
    JsonWrite::optional(o, QStringLiteral("service"), service);
    JsonWrite::optional(o, QStringLiteral("installs_count"), installsCount);
    return o;
}
