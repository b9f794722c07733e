/*
 * Reads and writes one page of wallet bookings. The bookings themselves are decoded strictly, the
 * three paging figures loosely, so an unreadable figure is merely absent while a bad list fails
 * the page.
 */
#include "Models/Billing/TransactionsPage.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/LooseNumber.h"
#include "Models/Json/StrictJson.h"

#include <QJsonArray>

QJsonObject TransactionsPage::toJson() const
{
    QJsonArray list;
    for (const WalletTransaction& t : transactions)
        list.append(t.toJson());
    // The list is written even when empty; the figures only when they are set.
    QJsonObject o{{QStringLiteral("transactions"), list}};
    if (total)
        o.insert(QStringLiteral("total"), *total);
    if (page)
        o.insert(QStringLiteral("page"), *page);
    if (limit)
        o.insert(QStringLiteral("limit"), *limit);
    return o;
}

TransactionsPage TransactionsPage::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a page of bookings");
    TransactionsPage p;
    // A missing or null list leaves the page empty. Anything else goes to the strict reader, so a
    // text or an object in its place fails instead of passing as no bookings.
    const QJsonValue list = o.value(QLatin1String("transactions"));
    if (!list.isUndefined() && !list.isNull())
        p.transactions = StrictJson::list(list, u"transactions", &WalletTransaction::fromJson, u"a page of bookings");
    p.total = LooseNumber::toInt(o, u"total");
    p.page = LooseNumber::toInt(o, u"page");
    p.limit = LooseNumber::toInt(o, u"limit");
    return p;
}
