#include "Models/Metrics/ProjectTrafficBreakdowns.h"

#include "Models/Json/JsonDecode.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// The rows of one list; empty when it is not a list or any element is not an object.
template <class Row>
QList<Row> rows(const QJsonObject& o, QStringView key)
{
    const QJsonValue value = o.value(key);
    if (!value.isArray())
        return {};
    const QJsonArray items = value.toArray();
    QList<Row> out;
    out.reserve(items.size());
    for (const auto& item : items) {
        if (!item.isObject())
            return {};
        out.append(Row::fromJson(item.toObject()));
    }
    return out;
}

} // namespace

bool ProjectTrafficBreakdowns::showsCampaignOutcome() const
{
    return std::any_of(topCampaigns.cbegin(), topCampaigns.cend(),
                       [](const ProjectTrafficCampaign& c) { return c.leads > 0 || c.records > 0; });
}

ProjectTrafficBreakdowns ProjectTrafficBreakdowns::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the traffic breakdowns");
    ProjectTrafficBreakdowns b;
    b.topPages = rows<ProjectTrafficPage>(o, u"top_pages");
    b.topReferrers = rows<ProjectTrafficReferrer>(o, u"top_referrers");
    b.topCampaigns = rows<ProjectTrafficCampaign>(o, u"top_campaigns");
    b.topCountries = rows<ProjectTrafficCountry>(o, u"top_countries");
    return b;
}
