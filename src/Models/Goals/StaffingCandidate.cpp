#include "Models/Goals/StaffingCandidate.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/LooseNumber.h"

StaffingCandidate StaffingCandidate::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a staffing candidate");
    StaffingCandidate c;
    c.listingID = Json::stringOr(o, u"listing_id");
    c.slug = Json::optString(o, u"slug");
    c.name = Json::stringOr(o, u"name");
    c.service = Json::optString(o, u"service");
    c.role = Json::stringOr(o, u"role");
    c.ready = Json::boolOr(o, u"ready");
    c.pricingModel = Json::optString(o, u"pricing_model");
    c.monthlyPriceUsd = LooseNumber::toDouble(o, u"monthly_price_usd");
    return c;
}

QJsonObject StaffingCandidate::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("listing_id"), listingID);
    JsonWrite::optional(o, QStringLiteral("slug"), slug);
    o.insert(QStringLiteral("name"), name);
    JsonWrite::optional(o, QStringLiteral("service"), service);
    o.insert(QStringLiteral("role"), role);
    o.insert(QStringLiteral("ready"), ready);
    JsonWrite::optional(o, QStringLiteral("pricing_model"), pricingModel);
    JsonWrite::optional(o, QStringLiteral("monthly_price_usd"), monthlyPriceUsd);
    return o;
}

size_t qHash(const StaffingCandidate& c, size_t seed)
{
    using RecordHash::optional;
    // qHash(double) maps -0 and 0 alike, as == compares them.
    return qHashMulti(seed, c.listingID, optional(c.slug), c.name, optional(c.service), c.role, c.ready,
                      optional(c.pricingModel), optional(c.monthlyPriceUsd));
}
