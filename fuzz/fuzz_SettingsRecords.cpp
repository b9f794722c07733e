// The employee settings' replies, read as the governance, model-key and outside-key clients
// read them. A body either decodes or fails as a decoding error (nothing else escapes,
// nothing crashes), every text derived from what decoded is made without failing, and a
// mandate that decoded, sent back as a save's body, reads as the same mandate with every digit
// kept; a stored outside key written back reads as the same key. The company profile reads
// any JSON body: a member that is not a text reads as empty.
#include "FuzzInput.h"
#include "Models/Browser/ExternalApiKey.h"
#include "Models/Json/ListReply.h"
#include "Models/Settings/AgentMandate.h"
#include "Models/Settings/CompanyProfile.h"
#include "Models/Settings/ConnectedAccount.h"
#include "Models/Settings/Connector.h"
#include "Models/Settings/ExternalApiCatalogEntry.h"
#include "Models/Settings/LlmApiKey.h"
#include "Models/Settings/MandateResponse.h"
#include "Models/Settings/PaymentAccount.h"
#include "Models/Settings/PermissionGroup.h"
#include "Models/Settings/PlanOption.h"
#include "Models/Settings/UserPlanResponse.h"
#include "Models/Settings/VoiceCallRecord.h"
#include "Net/Http/APIClient.h"
#include "Services/Settings/GovernanceService.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

using FuzzInput::require;

namespace {

template <class T>
std::optional<T> decodes(const QByteArray& body)
{
    try {
        return APIClient::decode<T>(body);
    } catch (const APIError& e) {
        require(e.kind() == APIError::Kind::Decoding);
        return std::nullopt;
    }
}

bool finite(const std::optional<double>& limit)
{
    return !limit || std::isfinite(*limit);
}

// A save's body of the mandate reads back as the mandate.
void savesBack(const AgentMandate& mandate)
{
    const JSONObject body = GovernanceService::mandateBody(mandate);
    QByteArray text;
    try {
        text = JSONValue::serialize(body);
    } catch (const JSONEncodingError&) {
        // Only a limit JSON cannot hold stops the body being written.
        require(!finite(mandate.financial.maxStandardQuoteUsd) || !finite(mandate.financial.maxDiscountPct));
        return;
    }
    const auto back = decodes<MandateResponse>(text);
    require(back && back->mandate && *back->mandate == mandate);
}

void plan(const UserPlanResponse& reply)
{
    if (reply.plan)
        (void)reply.plan->label();
    for (const PlanOption& option : reply.plans.value_or(QList<PlanOption>())) {
        (void)option.label();
        require(option.priceLabel().endsWith(QLatin1String("/mo")) || option.priceLabel() == QLatin1String("Free"));
        (void)option.id();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));

    if (const auto mandate = decodes<AgentMandate>(body)) {
        savesBack(*mandate);
        AgentMandate toggled = *mandate;
        for (const QString& channel : AgentMandate::knownChannels())
            toggled.toggle(channel);
        for (const QString& tool : mandate->stopConditions)
            (void)PermissionGroup::meta(tool);
    }
    if (const auto reply = decodes<MandateResponse>(body); reply && reply->mandate)
        savesBack(*reply->mandate);
    if (const auto reply = decodes<UserPlanResponse>(body))
        plan(*reply);
    if (const auto calls = decodes<Json::ListReply<VoiceCallRecord, u"calls">>(body))
        for (const VoiceCallRecord& call : calls->items)
            require(!call.durationLabel().isEmpty());
    if (const auto accounts = decodes<Json::ListReply<ConnectedAccount, u"connected_accounts">>(body))
        for (const ConnectedAccount& account : accounts->items)
            (void)account.healthy();
    if (const auto connectors = decodes<Json::ListReply<Connector, u"connectors">>(body))
        for (const Connector& connector : connectors->items)
            require(!connector.isBasicAuth() || connector.isKeyAuth());
    if (const auto payouts = decodes<Json::ListReply<PaymentAccount, u"payment_accounts">>(body))
        for (const PaymentAccount& account : payouts->items)
            require(!account.title().isEmpty() || (account.provider && account.provider->isEmpty()));
    if (const auto profile = decodes<CompanyProfile>(body)) {
        const QJsonValue read = QJsonDocument::fromJson(body).object().value(QLatin1String("company_name"));
        require(profile->company == (read.isString() ? read.toString() : QString()));
    }
    (void)decodes<Json::ListReply<ExternalApiCatalogEntry, u"entries">>(body);
    if (const auto keys = decodes<Json::ListReply<ExternalApiKey, u"external_api_keys">>(body))
        for (const ExternalApiKey& key : keys->items)
            require(ExternalApiKey::fromJson(key.toJson()) == key);
    if (const auto keys = decodes<Json::ListReply<LlmApiKey, u"api_keys">>(body))
        for (const LlmApiKey& key : keys->items)
            require(decodes<LlmApiKey>(QJsonDocument(key.toJson()).toJson()) == key);
    return 0;
}
