#include "Services/Goals/GoalRevenueService.h"

#include "Core/Foundation/APIError.h"
#include "Models/Goals/GoalRevenue.h"
#include "Net/Http/PathSegment.h"

QString GoalRevenueService::path(QStringView agentID, QStringView goalID)
{
    return QStringLiteral("api/v2/custom-agents/") + pathSegment(agentID) + QStringLiteral("/goals/")
        + pathSegment(goalID) + QStringLiteral("/revenue");
}

JSONObject GoalRevenueService::attestBody(const QString& bankRef, double amount, const QString& currency)
{
    return {{QStringLiteral("bank_transaction_id"), bankRef.trimmed()},
            {QStringLiteral("amount"), amount},
            {QStringLiteral("currency"), GoalRevenue::currencyCode(currency)}};
}

QCoro::Task<std::optional<GoalRevenueResponse>> GoalRevenueService::panel(QString agentID, QString goalID,
                                                                          CancellationToken cancel) const
{
    auto request = m_api->get<GoalRevenueResponse>(path(agentID, goalID), {}, cancel);
    try {
        co_return co_await request;
    } catch (const APIError& error) {
        if (error.kind() == APIError::Kind::Server && error.status() == 404)
            co_return std::nullopt; // the goal is no revenue play
        throw;
    }
}

QCoro::Task<void> GoalRevenueService::attest(QString agentID, QString goalID, QString bankRef, double amount,
                                             QString currency, CancellationToken cancel) const
{
    auto posting = m_api->postJSONRaw(path(agentID, goalID) + QStringLiteral("/attest"),
                                      attestBody(bankRef, amount, currency), cancel);
    co_await posting;
}
