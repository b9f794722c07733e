#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Goals/GoalRevenueResponse.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The revenue panel of one employee goal, under
// "api/v2/custom-agents/<agent>/goals/<goal>/revenue" (both one encoded path segment), and
// the owner's attestation of cash received. Holds its client and nothing else.
class GoalRevenueService {
public:
    explicit GoalRevenueService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    APIClient& api() const { return *m_api; }

    // GET. Nothing for a goal that is not a revenue play (404); every other failure is the
    // client's APIError, unchanged.
    QCoro::Task<std::optional<GoalRevenueResponse>> panel(QString agentID, QString goalID,
                                                          CancellationToken cancel = {}) const;
    // POST ".../revenue/attest" {"bank_transaction_id", "amount", "currency"}; the reply is
    // not read.
    QCoro::Task<void> attest(QString agentID, QString goalID, QString bankRef, double amount, QString currency,
                             CancellationToken cancel = {}) const;

    static QString path(QStringView agentID, QStringView goalID);
    // The reference trimmed of white space and line breaks, the amount as a JSON number and
    // the currency trimmed of spaces and tabs and upper-cased.
    static JSONObject attestBody(const QString& bankRef, double amount, const QString& currency);

private:
    APIClient* m_api;
};
