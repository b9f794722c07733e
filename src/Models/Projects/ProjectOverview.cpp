/*
 * Converts a profile to and from JSON by walking one table that pairs each key with a pointer to
 * its field. Writing and reading share that table, so they cannot disagree on a key.
 */
#include "Models/Projects/ProjectOverview.h"

#include "Models/Json/JsonDecode.h"

#include <array>

namespace {

// A field takes part in the JSON only through its row in the table below; a new field needs a row
// and a larger array size.
struct Key {
    QLatin1String name;
    QString ProjectOverview::*field;
};

// The profile's own keys, in field order.
constexpr std::array<Key, 9> keys{{
    {QLatin1String("description"), &ProjectOverview::description},
    {QLatin1String("productAudience"), &ProjectOverview::productAudience},
    {QLatin1String("desiredResult"), &ProjectOverview::desiredResult},
    {QLatin1String("competitors"), &ProjectOverview::competitors},
    {QLatin1String("constraints"), &ProjectOverview::constraints},
    {QLatin1String("offerPricing"), &ProjectOverview::offerPricing},
    {QLatin1String("customerPains"), &ProjectOverview::customerPains},
    {QLatin1String("marketDemand"), &ProjectOverview::marketDemand},
    {QLatin1String("presenceChannels"), &ProjectOverview::presenceChannels},
}};

} // namespace

ProjectOverview ProjectOverview::withDescription(QString description)
{
    ProjectOverview overview;
    overview.description = std::move(description);
    return overview;
}

QJsonObject ProjectOverview::toJson() const
{
    QJsonObject out;
    for (const Key& key : keys)
        out.insert(key.name, this->*key.field);
    return out;
}

ProjectOverview ProjectOverview::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the project profile");
    ProjectOverview overview;
    // toString() does not convert: a missing key, a null or the number 5 all give the empty text.
    for (const Key& key : keys)
        overview.*key.field = o.value(key.name).toString();
    return overview;
}

ProjectMemoryProfile ProjectOverview::memoryProfile() const
{
    // Values are matched by position, so this order has to follow ProjectMemoryProfile.
    return {productAudience, desiredResult, competitors, constraints};
}
