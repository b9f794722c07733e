#include "ViewModels/Billing/EconomicsModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Text/PlainNumber.h"

#include <cmath>

EconomicsModel::EconomicsModel(Services services, QObject* parent)
    : QObject(parent)
    , m_service(services.wallet)
{
}

void EconomicsModel::leave()
{
    m_load.cancel();
    m_loading = false;
}

EconomicsModel::~EconomicsModel()
{
    m_load.cancel();
}

QCoro::Task<void> EconomicsModel::load()
{
    if (m_loaded || m_loading)
        co_return;
    const LatestWins::Ticket ticket = m_load.begin();
    m_loading = true;
    const Outcome<EconomicsDashboard> reply = co_await attempt(m_service.economics(ticket.token()));
    if (!ticket.isCurrent())
        co_return;
    m_loading = false;
    if (reply.cancelled())
        co_return;
    if (!reply) {
        if (!m_dashboard)
            co_return;
        m_dashboard.reset();
        Q_EMIT changed();
        co_return;
    }
    m_loaded = true;
    if (m_dashboard == *reply)
        co_return;
    m_dashboard = *reply;
    Q_EMIT changed();
}

QString EconomicsModel::usd(double amount)
{
    // std::round rounds halves away from zero: a whole amount is its own rounding.
    const bool whole = amount == std::round(amount);
    return QLatin1Char('$') + PlainNumber::fixed(amount, whole ? 0 : 2);
}

QString EconomicsModel::unreconciledText(qint64 count)
{
    return QString::number(count) + QStringLiteral(" payments still awaiting reconciliation");
}
