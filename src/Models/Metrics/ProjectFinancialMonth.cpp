/*
 * Decodes a month's figures, looks one up by key and tests the form of a month text. Missing
 * figures stay distinct from zero. fromJson does not apply isMonthText, so a decoded month can be
 * any string.
 */
#include "Models/Metrics/ProjectFinancialMonth.h"

#include "Models/Json/StrictJson.h"

#include <QRegularExpression>

namespace {
constexpr QStringView record = u"a financial month";
}

ProjectFinancialMonth ProjectFinancialMonth::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectFinancialMonth m;
    m.month = StrictJson::string(o, u"month", record);
    m.mrr = StrictJson::optNumber(o, u"mrr", record);
    m.revenue = StrictJson::optNumber(o, u"revenue", record);
    m.expenses = StrictJson::optNumber(o, u"expenses", record);
    m.cashBalance = StrictJson::optNumber(o, u"cash_balance", record);
    m.profit = StrictJson::optNumber(o, u"profit", record);
    m.runway = StrictJson::optNumber(o, u"runway", record);
    m.runwayUnbounded = StrictJson::optBool(o, u"runway_unbounded", record);
    m.payingCustomers = StrictJson::optNumber(o, u"paying_customers", record);
    return m;
}

std::optional<double> ProjectFinancialMonth::figure(const QString& key) const
{
    if (key == QLatin1String("mrr"))
        return mrr;
    if (key == QLatin1String("revenue"))
        return revenue;
    if (key == QLatin1String("expenses"))
        return expenses;
    if (key == QLatin1String("cash_balance"))
        return cashBalance;
    if (key == QLatin1String("paying_customers"))
        return payingCustomers;
    // "profit" and "runway" end here too, although the month holds them, so an empty result does
    // not tell an unknown key from a missing figure.
    return std::nullopt;
}

bool ProjectFinancialMonth::isMonthText(const QString& text)
{
    // Unlike "$", "\z" does not match before a final line break. Only the form is tested, so
    // "2026-13" passes, and the Unicode option lets "\d" accept digits of other scripts.
    static const QRegularExpression pattern(QStringLiteral("\\A\\d{4}-\\d{2}\\z"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(text).hasMatch();
}
