/*
 * Sends the storefront reads and the hire through the client and turns each reply into records.
 * The reads name a local reply type whose fromJson unwraps the JSON, and the coroutine then moves
 * the inner list or detail out to its caller. A hire posts raw bytes instead and picks the
 * identifier out afterwards, because one kind of refusal also yields an identifier and has to be
 * looked at before it counts as a failure.
 */
#include "Services/Marketplace/MarketplaceService.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Json/StrictJson.h"
#include "Net/Http/PathSegment.h"

#include <QJsonDocument>

namespace {

const QString marketplacePath = QStringLiteral("api/v2/marketplace");

// {"agents": [...]}, every item read or the whole reply fails.
template <class Record>
struct AgentsReply {
    QList<Record> agents;

    static AgentsReply fromJson(const QJsonValue& value)
    {
        const QJsonObject o = Json::object(value, u"a marketplace reply");
        return {StrictJson::list(o.value(u"agents"), u"agents", &Record::fromJson, u"a marketplace reply")};
    }
};

// The employee's own members when the reply wraps them in a non-empty object's "agent",
// else the reply's members, else none.
struct DetailReply {
    MarketplaceDetail detail;

    static DetailReply fromJson(const QJsonValue& value)
    {
        // A reply that is no object gives an empty detail here instead of an error.
        if (!value.isObject())
            return {MarketplaceDetail(JSONObject())};
        const QJsonObject o = value.toObject();
        const QJsonValue agent = o.value(u"agent");
        // Only an object counts as the wrapper. With {"agent": null, "id": "x"} the test fails and
        // the detail is built from both outer members. objectValue() is dereferenced below without
        // a check because only objects get that far.
        if (!o.isEmpty() && agent.isObject())
            return {MarketplaceDetail(*JSONValue::fromJson(agent).objectValue())};
        return {MarketplaceDetail(*JSONValue::fromJson(o).objectValue())};
    }
};

} // namespace

QCoro::Task<QList<MarketplaceSummaryWorker>> MarketplaceService::summary(CancellationToken cancel) const
{
    auto request = m_api->get<AgentsReply<MarketplaceSummaryWorker>>(
        marketplacePath, {{QStringLiteral("summary"), QStringLiteral("1")}}, cancel);
    AgentsReply<MarketplaceSummaryWorker> reply = co_await request;
    co_return std::move(reply.agents);
}

QCoro::Task<QList<MarketplaceWorker>> MarketplaceService::page(QStringList ids, CancellationToken cancel) const
{
    // Without this return an empty list would still send a request, with an empty "ids" value.
    if (ids.isEmpty())
        co_return QList<MarketplaceWorker>();
    auto request = m_api->get<AgentsReply<MarketplaceWorker>>(
        marketplacePath, {{QStringLiteral("ids"), ids.join(u',')}}, cancel);
    AgentsReply<MarketplaceWorker> reply = co_await request;
    co_return std::move(reply.agents);
}

QCoro::Task<MarketplaceDetail> MarketplaceService::detail(QString id, CancellationToken cancel) const
{
    auto request = m_api->get<DetailReply>(marketplacePath + u'/' + pathSegment(id), {}, cancel);
    DetailReply reply = co_await request;
    co_return std::move(reply.detail);
}

JSONObject MarketplaceService::hireBody(const std::optional<QString>& teamSlug,
                                        const std::optional<QString>& projectSlug)
{
    JSONObject body{{QStringLiteral("trigger_type"), QStringLiteral("manual")},
                    {QStringLiteral("intent"), QStringLiteral("hire")}};
    // An absent slug and an empty one are treated alike: ("ops", "") adds "team_slug" alone, and
    // two empty ones leave just the two fixed members.
    if (teamSlug && !teamSlug->isEmpty())
        body.insert(QStringLiteral("team_slug"), *teamSlug);
    if (projectSlug && !projectSlug->isEmpty())
        body.insert(QStringLiteral("project_slug"), *projectSlug);
    return body;
}

QString MarketplaceService::hiredId(const QByteArray& reply)
{
    // Bytes that are not JSON, or not an object, become an empty object here, so nothing throws. A
    // numeric id such as 42 is not text and also gives the empty string.
    const QJsonValue id = QJsonDocument::fromJson(reply).object().value(u"id");
    return id.isString() ? id.toString() : QString();
}

QCoro::Task<QString> MarketplaceService::hire(QString id, std::optional<QString> teamSlug,
                                              std::optional<QString> projectSlug, CancellationToken cancel) const
{
    const QString path = QStringLiteral("api/v2/custom-agents/") + pathSegment(id) + QStringLiteral("/clone");
    // The failure comes back as a value in the Outcome, so it can be examined before it reaches
    // the caller.
    const Outcome<QByteArray> sent = co_await attempt(m_api->postJSONRaw(path, hireBody(teamSlug, projectSlug), cancel));
    if (sent.failure) {
        try {
            // Rethrowing is how the type behind the stored exception is found. Anything that is
            // not an APIError passes the handler by and leaves the coroutine as it was thrown.
            std::rethrow_exception(sent.failure);
        } catch (const APIError& error) {
            if (error.kind() != APIError::Kind::AlreadyHired)
                throw;
            co_return error.existingAgentId();
        }
    }
    // The value is dereferenced only here, after every failure has returned or thrown above.
    co_return co_await APIClient::readInBackground(*sent.value, &MarketplaceService::hiredId, cancel);
}
