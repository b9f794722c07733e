/*
 * Copies the wallet's figures and currency between the service's JSON object and the snapshot, one
 * key to one member in both directions.
 */
#include "Models/Billing/WalletSnapshot.h"

#include "Models/Json/JsonDecode.h"

QJsonObject WalletSnapshot::toJson() const
{
    return {{QStringLiteral("balance_credits"), balanceCredits},
            {QStringLiteral("held_credits"), heldCredits},
            {QStringLiteral("available_credits"), availableCredits},
            {QStringLiteral("currency"), currency}};
}

WalletSnapshot WalletSnapshot::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the wallet");
    WalletSnapshot w;
    // No reader is given a fallback, so the zeros of a new snapshot never stand in for a missing
    // figure.
    w.balanceCredits = Json::number(o, u"balance_credits");
    w.heldCredits = Json::number(o, u"held_credits");
    w.availableCredits = Json::number(o, u"available_credits");
    w.currency = Json::string(o, u"currency");
    return w;
}
