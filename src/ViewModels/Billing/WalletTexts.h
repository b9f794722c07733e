#pragma once

#include "Models/Billing/WalletTransaction.h"

#include <QString>
#include <QUrl>

// What the billing page writes for the wallet and its bookings, and where it sends the
// owner to buy tokens. Wallet figures are in the service's wallet unit, 2000 tokens each.
namespace WalletTexts {

inline constexpr double tokensPerUnit = 2000;

// "◆ 2,500" for 1.25 (never below "◆ 0").
QString tokens(double walletUnits);
// U+2212 before a charge, "+" before a credit and before zero, then the tokens of the
// amount's size: "−◆ 20", "+◆ 0".
QString signedAmount(double amountUsd);
// "left ◆ 4,000".
QString balanceAfter(double walletUnits);
// The booking's description when it has one, else its day and time ("—" without one).
QString secondLine(const WalletTransaction& transaction);

// The service's host as the texts name it (the whole address when it has no host).
QString serviceHost();
// "Top up on " + the service's host.
QString buyTokensDescription();
// The pricing page: "/pricing" at the root of the service's address.
QUrl pricingAddress();
// Opens it in the user's browser; whether it opened. No card or payment data passes here.
bool openPricing();

} // namespace WalletTexts
