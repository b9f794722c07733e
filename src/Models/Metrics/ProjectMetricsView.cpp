#include "Models/Metrics/ProjectMetricsView.h"

#include "Models/Json/StrictJson.h"

#include <QSet>

namespace {
constexpr QStringView record = u"the metrics";
}

QList<ProjectMetricRow> ProjectMetricsView::rest() const
{
    if (!metrics)
        return {};
    QSet<QString> pinnedIds;
    for (const ProjectMetricRow& row : pinned.value_or(QList<ProjectMetricRow>()))
        pinnedIds.insert(row.id);
    QList<ProjectMetricRow> out;
    for (const ProjectMetricRow& row : *metrics)
        if (!pinnedIds.contains(row.id))
            out.append(row);
    return out;
}

QString ProjectMetricsView::displayCurrency() const
{
    return currency && !currency->isEmpty() ? *currency : QStringLiteral("USD");
}

bool ProjectMetricsView::hasTraffic() const
{
    return breakdowns
        && !(breakdowns->topPages.isEmpty() && breakdowns->topReferrers.isEmpty()
             && breakdowns->topCampaigns.isEmpty() && breakdowns->topCountries.isEmpty());
}

ProjectMetricsView ProjectMetricsView::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectMetricsView v;
    v.currency = StrictJson::optString(o, u"currency", record);
    v.overallStatus = StrictJson::optString(o, u"overall_status", record);
    v.pinned = StrictJson::optList(o, u"pinned", &ProjectMetricRow::fromJson, record);
    v.metrics = StrictJson::optList(o, u"metrics", &ProjectMetricRow::fromJson, record);
    v.sites = StrictJson::optList(o, u"sites", &ProjectMetricSite::fromJson, record);
    v.proposals = StrictJson::optList(o, u"proposals", &ProjectMetricProposal::fromJson, record);
    v.financials = StrictJson::optRecord<ProjectFinancialState>(o, u"financials");
    v.revenueSource = StrictJson::optRecord<ProjectRevenueSource>(o, u"revenue_source");
    v.breakdowns = StrictJson::optRecord<ProjectTrafficBreakdowns>(o, u"breakdowns");
    return v;
}
