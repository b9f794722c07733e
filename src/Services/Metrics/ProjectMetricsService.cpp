/*
 * Reads and changes a project's metrics through the client, with most calls giving back the
 * refreshed metrics view. Replies are read in one of two ways. The view itself, recorded values,
 * pins and new manual metrics are read strictly, so a reply that cannot be decoded throws.
 * Financial months, the revenue source and the tracker are read leniently, so such a reply gives
 * an empty result after a request that went through. A decision on a proposal returns the raw
 * bytes for the caller to read.
 */
#include "Services/Metrics/ProjectMetricsService.h"

#include "Net/Http/APIClient.h"
#include "Net/Http/PathSegment.h"
#include "Services/Metrics/ProjectFinancialKeys.h"

namespace {

QString base(QStringView slug)
{
    return QStringLiteral("api/v2/projects/") + pathSegment(slug) + QStringLiteral("/metrics");
}

// Forgives only the decoding. A failed request throws at the caller's earlier await and does not
// reach this point, so an empty result means the change was sent and answered but the new view
// could not be read.
QCoro::Task<std::optional<ProjectMetricsView>> readLenient(QByteArray body, CancellationToken cancel)
{
    auto reading = APIClient::readInBackground(std::move(body), &ProjectMetricsService::lenient, std::move(cancel));
    co_return co_await reading;
}

// No rank becomes a null value instead of a missing key: rank 2 sends {"pinned_rank": 2}, and no
// rank sends {"pinned_rank": null}.
JSONValue rankValue(std::optional<int> rank)
{
    if (rank)
        return JSONValue(*rank);
    return JSONValue();
}

QString actionWord(bool accept)
{
    if (accept)
        return QStringLiteral("accept");
    return QStringLiteral("dismiss");
}

} // namespace

// Parsing and decoding both sit inside the try, so malformed JSON and JSON of the wrong shape give
// the same empty result. Exceptions other than DecodeError still pass through.
std::optional<ProjectMetricsView> ProjectMetricsService::lenient(const QByteArray& body)
{
    try {
        return JsonDecode<ProjectMetricsView>::decode(Json::parseDocument(body));
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

// Walks the known keys, not the map, so a key outside both lists is dropped. With revenue at
// 1200.5 and new_mrr present but empty, the result holds revenue as 1200.5, null for mrr, expenses
// and cash_balance, and no new_mrr. Callers must therefore pass each core figure they want to
// keep.
JSONObject ProjectMetricsService::financialValues(const QMap<QString, std::optional<double>>& values)
{
    JSONObject out;
    for (const QString& key : ProjectFinancialKeys::core()) {
        // A key missing from the map yields an empty optional, the same as a key stored without a
        // figure.
        const std::optional<double> figure = values.value(key);
        if (figure)
            out.insert(key, *figure);
        else
            out.insert(key, JSONValue());
    }
    // The test is on presence, not on the number, so a figure of 0 is sent.
    for (const QString& key : ProjectFinancialKeys::extended())
        if (const std::optional<double> figure = values.value(key))
            out.insert(key, *figure);
    return out;
}

QCoro::Task<ProjectMetricsView> ProjectMetricsService::view(QString slug, int windowDays, CancellationToken cancel) const
{
    // The window goes out as given, with no range check here.
    auto request = m_api->get<ProjectMetricsView>(base(slug), {{QStringLiteral("window"), QString::number(windowDays)}},
                                                  std::move(cancel));
    co_return co_await request;
}

QCoro::Task<ProjectMetricsView> ProjectMetricsService::recordValue(QString slug, QString metricId, double value,
                                                                   std::optional<QString> effectiveDate,
                                                                   CancellationToken cancel) const
{
    JSONObject body{{QStringLiteral("value"), value}};
    if (effectiveDate)
        body.insert(QStringLiteral("effective_date"), *effectiveDate);
    // From here on the coroutine uses this local pointer and static helpers, not the service
    // object, so only the client has to outlive the wait for the reply.
    APIClient* api = m_api;
    QByteArray reply = co_await api->putJSONRaw(base(slug) + QLatin1Char('/') + pathSegment(metricId)
                                                    + QStringLiteral("/value"),
                                                std::move(body), cancel);
    // Decoding starts after the service has accepted the value, so an error from this step does
    // not mean the value was refused.
    co_return co_await APIClient::decodeInBackground<ProjectMetricsView>(std::move(reply), cancel);
}

QCoro::Task<ProjectMetricsView> ProjectMetricsService::setPinned(QString slug, QString metricId,
                                                                 std::optional<int> rank,
                                                                 CancellationToken cancel) const
{
    JSONObject body{{QStringLiteral("pinned_rank"), rankValue(rank)}};
    APIClient* api = m_api;
    QByteArray reply = co_await api->patchJSONRawCoded(base(slug) + QLatin1Char('/') + pathSegment(metricId),
                                                       std::move(body), cancel);
    co_return co_await APIClient::decodeInBackground<ProjectMetricsView>(std::move(reply), cancel);
}

QCoro::Task<QByteArray> ProjectMetricsService::decideProposal(QString slug, QString proposalId, bool accept,
                                                              CancellationToken cancel) const
{
    JSONObject body{{QStringLiteral("action"), actionWord(accept)}};
    // The token can be moved here because no decoding step follows that would need it again.
    auto request = m_api->postJSONCoded(base(slug) + QStringLiteral("/proposals/") + pathSegment(proposalId),
                                        std::move(body), std::nullopt, std::move(cancel));
    co_return co_await request;
}

QCoro::Task<std::optional<ProjectMetricsView>>
ProjectMetricsService::saveFinancialMonth(QString slug, QString month, QString currency,
                                          QMap<QString, std::optional<double>> values, CancellationToken cancel) const
{
    // The values object is complete before the request starts, with cleared core figures already
    // written as null.
    JSONObject body{{QStringLiteral("month"), month},
                    {QStringLiteral("currency"), currency},
                    {QStringLiteral("values"), financialValues(values)}};
    APIClient* api = m_api;
    QByteArray reply = co_await api->putJSONRaw(base(slug) + QStringLiteral("/financials"), std::move(body), cancel);
    co_return co_await readLenient(std::move(reply), cancel);
}

QCoro::Task<std::optional<ProjectMetricsView>>
ProjectMetricsService::connectRevenueSource(QString slug, QString provider, QString apiKey, QString productID,
                                            CancellationToken cancel) const
{
    JSONObject body{{QStringLiteral("provider"), provider}, {QStringLiteral("api_key"), apiKey}};
    // An empty product id counts as not given, and its key is left out.
    if (!productID.isEmpty())
        body.insert(QStringLiteral("product_id"), productID);
    APIClient* api = m_api;
    QByteArray reply = co_await api->putJSONRaw(base(slug) + QStringLiteral("/revenue-source"), std::move(body), cancel);
    co_return co_await readLenient(std::move(reply), cancel);
}

QCoro::Task<std::optional<ProjectMetricsView>> ProjectMetricsService::syncRevenueSource(QString slug,
                                                                                        CancellationToken cancel) const
{
    // The sync needs no parameters, so an empty object is posted.
    JSONObject body;
    const QString path = base(slug) + QStringLiteral("/revenue-source/sync");
    APIClient* api = m_api;
    QByteArray reply = co_await api->postJSONRaw(path, std::move(body), cancel);
    co_return co_await readLenient(std::move(reply), cancel);
}

QCoro::Task<std::optional<ProjectMetricsView>> ProjectMetricsService::saveTrackingSite(QString slug, QString id,
                                                                                       QString name, QStringList origins,
                                                                                       CancellationToken cancel) const
{
    JSONObject body{{QStringLiteral("name"), name}};
    // An empty id leaves the key out, so the request names no existing site.
    if (!id.isEmpty())
        body.insert(QStringLiteral("id"), id);
    // An empty list is left out too, so this call cannot send "origins" as an empty array.
    if (!origins.isEmpty()) {
        JSONValue::Array list;
        // The const view keeps the loop from detaching the implicitly shared list, which would
        // copy it.
        for (const QString& origin : std::as_const(origins))
            list.append(origin);
        body.insert(QStringLiteral("origins"), list);
    }
    APIClient* api = m_api;
    QByteArray reply = co_await api->putJSONRaw(base(slug) + QStringLiteral("/tracker"), std::move(body), cancel);
    co_return co_await readLenient(std::move(reply), cancel);
}

QCoro::Task<std::optional<ProjectMetricsView>> ProjectMetricsService::rotateTrackingKey(QString slug, QString siteID,
                                                                                        CancellationToken cancel) const
{
    JSONObject body{{QStringLiteral("site_id"), siteID}};
    const QString path = base(slug) + QStringLiteral("/tracker/rotate");
    APIClient* api = m_api;
    QByteArray reply = co_await api->postJSONRaw(path, std::move(body), cancel);
    // Read leniently, so an empty result here still follows a rotation request that succeeded;
    // repeating the call would ask for another rotation.
    co_return co_await readLenient(std::move(reply), cancel);
}

QCoro::Task<ProjectMetricsView> ProjectMetricsService::createManualMetric(QString slug, QString label,
                                                                          QString definition, QString unit,
                                                                          QString direction,
                                                                          std::optional<double> target,
                                                                          CancellationToken cancel) const
{
    JSONObject body{{QStringLiteral("label"), label},
                    {QStringLiteral("definition"), definition},
                    {QStringLiteral("unit"), unit},
                    {QStringLiteral("direction"), direction}};
    // Without a target the key is missing, not null as with a pin's rank; a target of 0 is sent.
    if (target)
        body.insert(QStringLiteral("target"), *target);
    APIClient* api = m_api;
    QByteArray reply = co_await api->postJSONCoded(base(slug) + QStringLiteral("/manual"), std::move(body),
                                                   std::nullopt, cancel);
    co_return co_await APIClient::decodeInBackground<ProjectMetricsView>(std::move(reply), cancel);
}
