#pragma once

#include "Models/Metrics/ProjectFinancialState.h"
#include "Models/Metrics/ProjectMetricProposal.h"
#include "Models/Metrics/ProjectMetricRow.h"
#include "Models/Metrics/ProjectMetricSite.h"
#include "Models/Metrics/ProjectRevenueSource.h"
#include "Models/Metrics/ProjectTrafficBreakdowns.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// Everything a project's metrics tab shows, as every metrics request answers it: the pinned
// KPIs and all metrics, the tracking sites, the metrics employees propose, the monthly figures,
// the connected payment provider and where visitors came from. Every member optional (null is
// absent). The lists are read whole: one item that fails fails the document; only the lists of
// the breakdowns are lenient.
struct ProjectMetricsView {
    std::optional<QString> currency;
    std::optional<QString> overallStatus;
    std::optional<QList<ProjectMetricRow>> pinned;
    std::optional<QList<ProjectMetricRow>> metrics;
    std::optional<QList<ProjectMetricSite>> sites;
    std::optional<QList<ProjectMetricProposal>> proposals;
    std::optional<ProjectFinancialState> financials;
    std::optional<ProjectRevenueSource> revenueSource;
    std::optional<ProjectTrafficBreakdowns> breakdowns;

    // The metrics not pinned, in the order of `metrics`: no row is listed twice.
    QList<ProjectMetricRow> rest() const;
    // The document's currency, "USD" when it names none.
    QString displayCurrency() const;
    // Some list of the breakdowns holds a row.
    bool hasTraffic() const;

    static ProjectMetricsView fromJson(const QJsonValue& value);
    bool operator==(const ProjectMetricsView&) const = default;
};
