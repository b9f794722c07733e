/*
 * Sends the settings pages' requests and translates between model values and JSON. Reads return
 * the decoded reply or the one member of it that matters; writes with a body build it in a static
 * function that needs no client. Saving a mandate is the one write that uses its reply: the raw
 * bytes arrive first and are decoded afterwards in the background, which keeps an unreadable reply
 * apart from a failed request. Disconnecting an account and connecting one with a key return no
 * data.
 */
#include "Services/Settings/GovernanceService.h"

#include "Models/Json/ListReply.h"
#include "Models/Settings/MandateResponse.h"
#include "Net/Http/PathSegment.h"

namespace {

// The mandate a save answered with; none when the reply cannot be read.
std::optional<AgentMandate> savedMandate(const QByteArray& reply)
{
    // Only a decoding error is absorbed, since the save has already succeeded when this runs and a
    // thrown error would look like a failed save. Any other exception still propagates.
    try {
        return MandateResponse::fromJson(Json::parseDocument(reply)).mandate;
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

JSONValue limit(const std::optional<double>& value)
{
    // Tests whether a value is present, not whether it is nonzero: a limit of 0 goes out as the
    // number 0, and only an absent one becomes null.
    return value ? JSONValue(*value) : JSONValue();
}

JSONValue texts(const QStringList& list)
{
    JSONValue::Array out;
    out.reserve(list.size());
    for (const QString& text : list)
        out.append(text);
    return out;
}

} // namespace

QString GovernanceService::mandatePath(QStringView agentId)
{
    // The read and the save both take their path from here, so they address the same mandate.
    return QStringLiteral("api/v2/custom-agents/") + pathSegment(agentId) + QStringLiteral("/mandate");
}

JSONObject GovernanceService::mandateBody(const std::optional<AgentMandate>& mandate)
{
    if (!mandate)
        return {{QStringLiteral("mandate"), JSONValue()}};
    const AgentMandate& m = *mandate;
    const JSONObject financial{
        {QStringLiteral("max_standard_quote_usd"), limit(m.financial.maxStandardQuoteUsd)},
        {QStringLiteral("max_discount_pct"), limit(m.financial.maxDiscountPct)},
    };
    const auto& channels = m.communication.allowedChannels;
    // Absent channels and an empty list stay distinct: the first is sent as null, the second as
    // [].
    const JSONObject communication{
        {QStringLiteral("allowed_channels"), channels ? texts(*channels) : JSONValue()},
    };
    // The whole mandate is written, not the difference from an earlier one, so a caller changing
    // one member must pass the others filled in as well. The stop conditions have no null form: an
    // empty list is sent as [].
    return {{QStringLiteral("mandate"), JSONObject{
                                            {QStringLiteral("version"), JSONValue(m.version)},
                                            {QStringLiteral("af_level"), JSONValue(m.afLevel)},
                                            {QStringLiteral("financial_authority"), financial},
                                            {QStringLiteral("communication_authority"), communication},
                                            {QStringLiteral("stop_conditions"), texts(m.stopConditions)},
                                        }}};
}

JSONObject GovernanceService::connectBody(const QString& slug, const std::optional<QString>& apiKey,
                                          const std::optional<QString>& username,
                                          const std::optional<QString>& password)
{
    JSONObject body{{QStringLiteral("connector_slug"), slug}};
    // An empty user name counts as none, but an empty password counts as given. User name "ann"
    // with no password and key "k1" sends only the key; "ann" with password "" and key "k1" sends
    // the pair and drops the key.
    if (username && !username->isEmpty() && password) {
        body.insert(QStringLiteral("username"), *username);
        body.insert(QStringLiteral("password"), *password);
    } else {
        body.insert(QStringLiteral("api_key"), apiKey.value_or(QString()));
    }
    return body;
}

QCoro::Task<std::optional<AgentMandate>> GovernanceService::mandate(QString agentId, CancellationToken cancel) const
{
    auto request = m_api->get<MandateResponse>(mandatePath(agentId), {}, cancel);
    co_return (co_await request).mandate;
}

QCoro::Task<std::optional<AgentMandate>> GovernanceService::saveMandate(QString agentId,
                                                                        std::optional<AgentMandate> mandate,
                                                                        CancellationToken cancel) const
{
    auto request = m_api->putJSONRaw(mandatePath(agentId), mandateBody(mandate), cancel);
    QByteArray reply = co_await request;
    // The function passed is a free one with no captured state, so the background work does not
    // depend on this service object. An empty result has more than one meaning: the reply held no
    // mandate, or it could not be read. A caller that must know which has to read the mandate
    // again.
    co_return co_await APIClient::readInBackground(std::move(reply), &savedMandate, cancel);
}

QCoro::Task<QList<VoiceCallRecord>> GovernanceService::calls(QString agentId, int limit, CancellationToken cancel) const
{
    // No range is applied here: a limit of 0 or -1 goes out as written. Inside this method the
    // parameter hides the helper function of the same name.
    const QueryItems query{{QStringLiteral("agent_id"), agentId}, {QStringLiteral("limit"), QString::number(limit)}};
    auto request = m_api->get<Json::ListReply<VoiceCallRecord, u"calls">>(QStringLiteral("api/v2/voice/calls"), query,
                                                                          cancel);
    co_return (co_await request).items;
}

QCoro::Task<QList<ConnectedAccount>> GovernanceService::connectedAccounts(std::optional<QString> agentId,
                                                                          CancellationToken cancel) const
{
    QueryItems query;
    // An absent and an empty id both leave the query without "agent_id", so the request names no
    // employee instead of naming a blank one.
    if (agentId && !agentId->isEmpty())
        query.append({QStringLiteral("agent_id"), *agentId});
    auto request = m_api->get<Json::ListReply<ConnectedAccount, u"connected_accounts">>(
        QStringLiteral("api/v2/connected-accounts"), query, cancel);
    co_return (co_await request).items;
}

QCoro::Task<void> GovernanceService::disconnectAccount(QString id, CancellationToken cancel) const
{
    // The id travels as a query item, not as part of the path, so it does not go through
    // pathSegment.
    auto request = m_api->deleteRaw(QStringLiteral("api/v2/connected-accounts"), {{QStringLiteral("id"), id}}, cancel);
    co_await request;
}

QCoro::Task<void> GovernanceService::connectWithKey(QString slug, std::optional<QString> apiKey,
                                                    std::optional<QString> username, std::optional<QString> password,
                                                    CancellationToken cancel) const
{
    auto request = m_api->postJSONRaw(QStringLiteral("api/v2/connected-accounts/nango-api-key"),
                                      connectBody(slug, apiKey, username, password), cancel);
    co_await request;
}

QCoro::Task<QList<Connector>> GovernanceService::connectors(CancellationToken cancel) const
{
    auto request = m_api->get<Json::ListReply<Connector, u"connectors">>(QStringLiteral("api/v2/connectors"), {}, cancel);
    co_return (co_await request).items;
}

QCoro::Task<QList<PaymentAccount>> GovernanceService::payouts(CancellationToken cancel) const
{
    auto request = m_api->get<Json::ListReply<PaymentAccount, u"payment_accounts">>(
        QStringLiteral("api/v2/user/payment-accounts"), {}, cancel);
    co_return (co_await request).items;
}

QCoro::Task<UserPlanResponse> GovernanceService::plan(CancellationToken cancel) const
{
    // The reply is decoded as one object, so there is no list member to unwrap as in the calls
    // above.
    auto request = m_api->get<UserPlanResponse>(QStringLiteral("api/v2/user/plan"), {}, cancel);
    co_return co_await request;
}
