/*
 * Loads the billing page's money dashboard through a RemoteSection and writes the card's figures
 * as text.
 */
#include "ViewModels/Billing/EconomicsModel.h"

#include "Models/Text/PlainNumber.h"

#include <cmath>

EconomicsModel::EconomicsModel(Services services, QObject* parent)
    : QObject(parent)
    , m_service(services.wallet)
{
}

void EconomicsModel::leave()
{
    m_dashboard.cancel();
}

EconomicsModel::~EconomicsModel() = default;

QCoro::Task<void> EconomicsModel::load()
{
    // A call made while a read is out returns at once and does not wait for it.
    if (m_dashboard.loaded() || m_dashboard.loading())
        co_return;
    co_await m_dashboard.load([this](CancellationToken cancel) { return m_service.economics(std::move(cancel)); });
}

QString EconomicsModel::usd(double amount)
{
    // std::round rounds halves away from zero: a whole amount is its own rounding.
    const bool whole = amount == std::round(amount);
    // 1500 equals its rounding and gets no decimals; 1234.5 rounds to 1235, differs and gets two.
    return QLatin1Char('$') + PlainNumber::fixed(amount, whole ? 0 : 2);
}

QString EconomicsModel::unreconciledText(qint64 count)
{
    return QString::number(count) + QStringLiteral(" payments still awaiting reconciliation");
}
