/*
 * Turns the wallet reply into a snapshot plus a list of bookings and back again, leaving the
 * members inside each record to that record's own reader and writer.
 */
#include "Models/Billing/WalletResponse.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/StrictJson.h"

#include <QJsonArray>

QJsonObject WalletResponse::toJson() const
{
    QJsonArray recent;
    for (const WalletTransaction& t : recentTransactions)
        recent.append(t.toJson());
    return {{QStringLiteral("wallet"), wallet.toJson()}, {QStringLiteral("recent_transactions"), recent}};
}

WalletResponse WalletResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the wallet reply");
    WalletResponse r;
    const QJsonValue wallet = o.value(QLatin1String("wallet"));
    // Missing and null are caught here so the error names the reply; a wallet of another type is
    // left to WalletSnapshot::fromJson.
    if (wallet.isUndefined() || wallet.isNull())
        throw StrictJson::mistyped(u"wallet", "an object", u"the wallet reply");
    r.wallet = WalletSnapshot::fromJson(wallet);
    r.recentTransactions = StrictJson::list(o.value(QLatin1String("recent_transactions")), u"recent_transactions",
                                            &WalletTransaction::fromJson, u"the wallet reply");
    return r;
}
