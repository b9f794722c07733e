/*
 * Reads a revenue play leniently and words it as one line: what is sold, at what price and by
 * which payment route. summary() joins the three parts and puts a fixed phrase where one is not
 * known, so no part of the line is ever blank.
 */
#include "Models/Goals/GoalRevenuePlay.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/LooseNumber.h"
#include "Models/Text/PlainNumber.h"
#include "Models/Text/TextTrim.h"

#include <cmath>

QString GoalRevenuePlay::formatMoney(double amount, const QString& currency)
{
    const double whole = std::round(amount); // halves away from zero
    // Beyond ±2^63 the whole-number form has no exact integer to write; two decimals serve.
    constexpr double bound = 9223372036854775808.0;
    QString number;
    // 1200.004 lies 0.004 from 1200 and is written "1200"; 1200.5 rounds to 1201, is 0.5 off and
    // keeps two decimals. The bounds are tested before the cast, because converting a double
    // outside the range of qint64 is undefined. NaN and the infinities take the other branch.
    if (std::isfinite(amount) && std::fabs(amount - whole) < 0.005 && whole > -bound && whole < bound)
        number = QString::number(qint64(whole));
    else
        number = PlainNumber::fixed(amount, 2);
    return number + QLatin1Char(' ') + currency;
}

QString GoalRevenuePlay::routeName(const std::optional<QString>& method)
{
    if (!method || method->isEmpty())
        return QStringLiteral("no payment route set");
    if (*method == QLatin1String("payment_link_mor"))
        return QStringLiteral("Payment link");
    if (*method == QLatin1String("connector_stripe"))
        return QStringLiteral("Stripe");
    if (*method == QLatin1String("invoice_bank_transfer"))
        return QStringLiteral("Invoice");
    if (*method == QLatin1String("manual_invoice"))
        return QStringLiteral("Manual invoice");
    // An unlisted method still gets a readable name: "bank_wire" becomes "bank wire". The copy is
    // needed because replace() changes the text in place.
    QString shown = *method;
    return shown.replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString GoalRevenuePlay::summary() const
{
    QString sold = TextTrim::spacesAndTabs(offer);
    if (sold.isEmpty())
        sold = QStringLiteral("offer not named");
    // Tests whether a price is present, not its value: a price of 0 is shown as 0 with the
    // currency.
    const QString priced = price ? formatMoney(*price, currency) : QStringLiteral("price per rule");
    return sold + QStringLiteral(" \u00b7 ") + priced + QStringLiteral(" \u00b7 via ") + routeName(collectionMethod);
}

GoalRevenuePlay GoalRevenuePlay::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a revenue play");
    GoalRevenuePlay play;
    // A missing or unreadable score becomes 0 and cannot be told from a real 0, whereas price and
    // targetCashReceived stay absent.
    play.ressScore = LooseNumber::toInt(o, u"ress_score").value_or(0);
    play.cashTerminalEvent = Json::optString(o, u"cash_terminal_event");
    play.profitTerminalEvent = Json::optString(o, u"profit_terminal_event");
    play.collectionMethod = Json::optString(o, u"collection_method");
    play.offer = Json::stringOr(o, u"offer");
    play.price = LooseNumber::toDouble(o, u"price");
    play.currency = Json::stringOr(o, u"currency", play.currency);
    play.targetCashReceived = LooseNumber::toDouble(o, u"target_cash_received");
    play.createdAt = Json::optString(o, u"created_at");
    return play;
}
