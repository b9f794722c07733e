#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Metrics/ProjectMetricsView.h"

#include <QByteArray>
#include <QCoroTask>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class APIClient;

// A project's metrics at the service, under "api/v2/projects/<slug>/metrics": the document over
// a window of days, owner values, pinning, the answer to a proposed metric, the monthly
// figures, the payment provider and the tracking sites. Every call is one request and, but for
// a proposal's answer, answers with the whole document afterwards. The slug and ids are path
// segments of their own. Failures are the client's, unchanged: the pin, the proposal's answer
// and a new metric surface a coded refusal as APICodedError.
//
// Replies come in two kinds. A strict one fails as a decoding error when its body is not a
// document. A lenient one (the monthly figures, the provider, the sites) gives no document for
// such a body: the write went through, and the caller reads the document again.
class ProjectMetricsService {
public:
    explicit ProjectMetricsService(APIClient& api) : m_api(&api) {}

    // GET with "window" in days.
    QCoro::Task<ProjectMetricsView> view(QString slug, int windowDays, CancellationToken cancel = {}) const;
    // PUT "<metric>/value" {"value", "effective_date"?}.
    QCoro::Task<ProjectMetricsView> recordValue(QString slug, QString metricId, double value,
                                                std::optional<QString> effectiveDate = {},
                                                CancellationToken cancel = {}) const;
    // PATCH "<metric>" {"pinned_rank": rank or null}.
    QCoro::Task<ProjectMetricsView> setPinned(QString slug, QString metricId, std::optional<int> rank,
                                              CancellationToken cancel = {}) const;
    // POST "proposals/<id>" {"action": "accept" | "dismiss"}; the reply is not read.
    QCoro::Task<QByteArray> decideProposal(QString slug, QString proposalId, bool accept,
                                           CancellationToken cancel = {}) const;
    // PUT "financials" {"month", "currency", "values"}: the core figures always (null clears
    // one), the extended ones only with a number, no other key.
    QCoro::Task<std::optional<ProjectMetricsView>> saveFinancialMonth(QString slug, QString month, QString currency,
                                                                      QMap<QString, std::optional<double>> values,
                                                                      CancellationToken cancel = {}) const;
    // PUT "revenue-source" {"provider", "api_key", "product_id" unless empty}.
    QCoro::Task<std::optional<ProjectMetricsView>> connectRevenueSource(QString slug, QString provider, QString apiKey,
                                                                        QString productID,
                                                                        CancellationToken cancel = {}) const;
    // POST "revenue-source/sync" {}.
    QCoro::Task<std::optional<ProjectMetricsView>> syncRevenueSource(QString slug, CancellationToken cancel = {}) const;
    // PUT "tracker" {"name", "id" unless empty, "origins" unless empty}.
    QCoro::Task<std::optional<ProjectMetricsView>> saveTrackingSite(QString slug, QString id, QString name,
                                                                    QStringList origins,
                                                                    CancellationToken cancel = {}) const;
    // POST "tracker/rotate" {"site_id"}.
    QCoro::Task<std::optional<ProjectMetricsView>> rotateTrackingKey(QString slug, QString siteID,
                                                                     CancellationToken cancel = {}) const;
    // POST "manual" {"label", "definition", "unit", "direction", "target"?}.
    QCoro::Task<ProjectMetricsView> createManualMetric(QString slug, QString label, QString definition, QString unit,
                                                       QString direction, std::optional<double> target,
                                                       CancellationToken cancel = {}) const;

    // The "values" object of a month's figures.
    static JSONObject financialValues(const QMap<QString, std::optional<double>>& values);
    // A lenient reply: the document, or none when the body is not one.
    static std::optional<ProjectMetricsView> lenient(const QByteArray& body);

private:
    APIClient* m_api;
};
