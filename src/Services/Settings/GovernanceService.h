#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Settings/AgentMandate.h"
#include "Models/Settings/ConnectedAccount.h"
#include "Models/Settings/Connector.h"
#include "Models/Settings/PaymentAccount.h"
#include "Models/Settings/UserPlanResponse.h"
#include "Models/Settings/VoiceCallRecord.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The client behind the employee settings pages and the plan: an employee's mandate and recent
// calls, the outside accounts connected for the user or an employee, the connectors on offer,
// the payout accounts and the user's plan. Each operation sends one request and fails with the
// client's APIError, unchanged; the lists are read whole (one record that cannot be read fails
// the reply). Holds its client and nothing else.
class GovernanceService {
public:
    explicit GovernanceService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    APIClient& api() const { return *m_api; }

    // GET "api/v2/custom-agents/<id>/mandate": the reply's "mandate" (missing or null: none).
    QCoro::Task<std::optional<AgentMandate>> mandate(QString agentId, CancellationToken cancel = {}) const;
    // PUT to the same path with mandateBody(mandate); none removes the employee's mandate. A
    // success reply that cannot be read gives none, not a failure.
    QCoro::Task<std::optional<AgentMandate>> saveMandate(QString agentId, std::optional<AgentMandate> mandate,
                                                         CancellationToken cancel = {}) const;
    // GET "api/v2/voice/calls?agent_id=<id>&limit=<limit>": the reply's "calls".
    QCoro::Task<QList<VoiceCallRecord>> calls(QString agentId, int limit, CancellationToken cancel = {}) const;
    // GET "api/v2/connected-accounts", with "agent_id" only for a non-empty id: the reply's
    // "connected_accounts".
    QCoro::Task<QList<ConnectedAccount>> connectedAccounts(std::optional<QString> agentId,
                                                           CancellationToken cancel = {}) const;
    // DELETE "api/v2/connected-accounts?id=<id>"; the reply is not read.
    QCoro::Task<void> disconnectAccount(QString id, CancellationToken cancel = {}) const;
    // POST "api/v2/connected-accounts/nango-api-key" with connectBody(...); the reply is not read.
    QCoro::Task<void> connectWithKey(QString slug, std::optional<QString> apiKey, std::optional<QString> username,
                                     std::optional<QString> password, CancellationToken cancel = {}) const;
    // GET "api/v2/connectors": the reply's "connectors".
    QCoro::Task<QList<Connector>> connectors(CancellationToken cancel = {}) const;
    // GET "api/v2/user/payment-accounts": the reply's "payment_accounts".
    QCoro::Task<QList<PaymentAccount>> payouts(CancellationToken cancel = {}) const;
    // GET "api/v2/user/plan": the whole reply.
    QCoro::Task<UserPlanResponse> plan(CancellationToken cancel = {}) const;

    static QString mandatePath(QStringView agentId);
    // {"mandate": null} for none; else every member of the mandate, always present: the two
    // limits and "allowed_channels" null when absent, whole numbers kept exact.
    static JSONObject mandateBody(const std::optional<AgentMandate>& mandate);
    // "connector_slug", and "username" with "password" for a non-empty user name with a
    // password given, else "api_key" (empty when none is given); never both.
    static JSONObject connectBody(const QString& slug, const std::optional<QString>& apiKey,
                                  const std::optional<QString>& username, const std::optional<QString>& password);

private:
    APIClient* m_api;
};
