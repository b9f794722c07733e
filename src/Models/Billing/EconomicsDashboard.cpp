/*
 * Turns the money dashboard reply into figures and answers how to present them. Each of the three
 * sections is read on its own, so a broken one does not cost the others. isWorthShowing() then
 * looks across all three, while stageLabel() and isReversal() work on single funnel keys.
 */
#include "Models/Billing/EconomicsDashboard.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/LooseNumber.h"
#include "Models/Text/Graphemes.h"

#include <array>
#include <utility>

namespace {

// A missing key yields an undefined value, which is not an object, so missing, null and mistyped
// sections all come back as none.
std::optional<QJsonObject> section(const QJsonObject& o, QLatin1String key)
{
    const QJsonValue v = o.value(key);
    if (!v.isObject())
        return std::nullopt;
    return v.toObject();
}

// Every value a whole number, or no funnel at all.
QMap<QString, qint64> funnelOf(const QJsonObject& o)
{
    const auto funnel = section(o, QLatin1String("funnel"));
    if (!funnel)
        return {};
    QMap<QString, qint64> counts;
    for (auto it = funnel->begin(); it != funnel->end(); ++it) {
        // One unreadable count also drops those already gathered: 4 for "lead.qualified" followed
        // by a text for "cash.received" gives an empty funnel, not a partial one.
        const std::optional<qint64> count = Json::toInteger(it.value());
        if (!count)
            return {};
        counts.insert(it.key(), *count);
    }
    return counts;
}

} // namespace

// Sections that are present but hold zeros do not count. A funnel entry does, even with a count of
// 0, because only its presence is tested.
bool EconomicsDashboard::isWorthShowing() const
{
    return (data && data->moneyEvents30d > 0) || (money && money->cashIn30d > 0) || !funnel.isEmpty();
}

QString EconomicsDashboard::stageLabel(const QString& key)
{
    static const std::array<std::pair<QStringView, QStringView>, 9> known{{
        {u"lead.qualified", u"Qualified"},
        {u"commitment.received", u"Committed"},
        {u"billable_item.created", u"Billed"},
        {u"payment.captured", u"Paid"},
        {u"funds.settled", u"Settled"},
        {u"cash.received", u"Cash received"},
        {u"cash.reconciled", u"Reconciled"},
        {u"cash.reversed", u"Refunded"},
        {u"chargeback.opened", u"Chargeback"},
    }};
    // Whole keys are compared, so "cash.reversed.partial" gets no label here although isReversal()
    // accepts it by its beginning.
    for (const auto& [stage, label] : known)
        if (key == stage)
            return label.toString();
    // For example, "invoice.sent" becomes "invoice sent" and then "Invoice Sent".
    QString words = key;
    words.replace(QLatin1Char('.'), QLatin1Char(' '));
    return Graphemes::capitalizedWords(words);
}

bool EconomicsDashboard::isReversal(const QString& key)
{
    return key.startsWith(QLatin1String("cash.reversed")) || key.startsWith(QLatin1String("chargeback"));
}

EconomicsDashboard EconomicsDashboard::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the money dashboard");
    EconomicsDashboard d;
    if (const auto money = section(o, QLatin1String("money"))) {
        const auto amount = [&](QStringView key) { return LooseNumber::toDouble(*money, key).value_or(0); };
        // Filled by position, so the order must follow the declaration of Money; all four are
        // doubles, and a swapped pair would still compile. An unreadable amount becomes 0, while a
        // missing section leaves the whole optional empty.
        d.money = Money{amount(u"cash_in_7d"), amount(u"cash_in_30d"), amount(u"refunds_30d"),
                        amount(u"outstanding_checkouts_30d")};
    }
    if (const auto data = section(o, QLatin1String("data"))) {
        const auto count = [&](QStringView key) { return LooseNumber::toInt(*data, key).value_or(0); };
        d.data = DataHealth{count(u"money_events_30d"), count(u"unreconciled_30d")};
    }
    d.funnel = funnelOf(o);
    return d;
}
