/*
 * Turns wallet figures into the billing page's strings and builds the pricing link from the
 * configured base URL.
 */
#include "ViewModels/Billing/WalletTexts.h"

#include "Core/Foundation/Config.h"
#include "Models/Billing/TokenDisplay.h"
#include "Models/Foundation/SettingsDate.h"
#include "ViewModels/Foundation/AddressOpener.h"

#include <cmath>

namespace WalletTexts {

QString tokens(double walletUnits)
{
    return TokenDisplay::format(walletUnits * tokensPerUnit);
}

QString signedAmount(double amountUsd)
{
    // The sign is chosen here and fabs drops it from the number, so -0.01 gives the minus and the
    // text for 20 tokens.
    const QString sign = amountUsd < 0 ? QString(QChar(0x2212)) : QStringLiteral("+");
    return sign + tokens(std::fabs(amountUsd));
}

QString balanceAfter(double walletUnits)
{
    return QStringLiteral("left ") + tokens(walletUnits);
}

QString secondLine(const WalletTransaction& transaction)
{
    // An empty description falls through to the date just as an absent one does.
    if (transaction.description && !transaction.description->isEmpty())
        return *transaction.description;
    return SettingsDate::shortText(transaction.createdAt);
}

QString serviceHost()
{
    const QString host = Config::baseURL().host();
    return host.isEmpty() ? Config::baseURL().toString() : host;
}

QString buyTokensDescription()
{
    return QStringLiteral("Top up on ") + serviceHost();
}

QUrl pricingAddress()
{
    // The leading slash replaces the base URL's path, so a base path of /api does not end up in
    // the link.
    return Config::baseURL().resolved(QUrl(QStringLiteral("/pricing")));
}

bool openPricing()
{
    return AddressOpener::open(pricingAddress());
}

} // namespace WalletTexts
