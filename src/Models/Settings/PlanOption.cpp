/*
 * Reads one subscription plan and derives its identifier, name and price text, each with a
 * fallback for missing members.
 */
#include "Models/Settings/PlanOption.h"

#include "Models/Json/StrictJson.h"
#include "Models/Text/Graphemes.h"
#include "Models/Text/PlainNumber.h"

#include <QJsonObject>
#include <QUuid>

#include <cmath>

namespace {
constexpr QStringView record = u"a plan";
}

QString PlanOption::id() const
{
    // A key that is present but empty is still returned, while label skips an empty name.
    if (key)
        return *key;
    if (name)
        return *name;
    // Two calls on the same plan differ here, so a caller that needs a stable value must keep the
    // first.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString PlanOption::label() const
{
    if (name && !name->isEmpty())
        return *name;
    if (key)
        return Graphemes::capitalizedWords(*key);
    return QStringLiteral("Plan");
}

QString PlanOption::priceLabel() const
{
    return priceText(priceUsd);
}

QString PlanOption::priceText(const std::optional<double>& priceUsd)
{
    // The negated comparison also sends a negative price and NaN to "Free".
    if (!priceUsd || !(*priceUsd > 0))
        return QStringLiteral("Free");
    const double price = *priceUsd;
    // 19.0 equals its truncated value and is written whole; 19.5 does not and gets two decimals.
    const QString amount = std::trunc(price) == price ? PlainNumber::whole(price) : PlainNumber::fixed(price, 2);
    return QLatin1Char('$') + amount + QStringLiteral("/mo");
}

PlanOption PlanOption::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    PlanOption p;
    p.key = StrictJson::optString(o, u"key", record);
    p.name = StrictJson::optString(o, u"name", record);
    p.priceUsd = StrictJson::optNumber(o, u"price_usd", record);
    p.tokenLimit = StrictJson::optNumber(o, u"token_limit", record);
    return p;
}
