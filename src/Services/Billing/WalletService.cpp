#include "Services/Billing/WalletService.h"

QCoro::Task<WalletResponse> WalletService::wallet(CancellationToken cancel) const
{
    auto request = m_api->get<WalletResponse>(QStringLiteral("api/v2/user/wallet"), {}, cancel);
    co_return co_await request;
}

QCoro::Task<TransactionsPage> WalletService::transactions(qint64 page, CancellationToken cancel) const
{
    const QueryItems query{{QStringLiteral("page"), QString::number(page)},
                           {QStringLiteral("limit"), QString::number(historyPageSize)}};
    auto request = m_api->get<TransactionsPage>(QStringLiteral("api/v2/user/transactions"), query, cancel);
    co_return co_await request;
}

QCoro::Task<EconomicsDashboard> WalletService::economics(CancellationToken cancel) const
{
    auto request = m_api->get<EconomicsDashboard>(QStringLiteral("api/v2/economics/dashboard"), {}, cancel);
    co_return co_await request;
}
