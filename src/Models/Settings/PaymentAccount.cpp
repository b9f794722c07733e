/*
 * Reads one payout account strictly and picks the title to show for it, going from the user's
 * label to the provider and then to a fixed text.
 */
#include "Models/Settings/PaymentAccount.h"

#include "Models/Json/StrictJson.h"
#include "Models/Text/Graphemes.h"

#include <QJsonObject>

namespace {
constexpr QStringView record = u"a payout account";
}

QString PaymentAccount::title() const
{
    // A label of blanks alone is not empty and is returned as it stands.
    if (label && !label->isEmpty())
        return *label;
    if (!provider)
        return QStringLiteral("Payout account");
    // The comparison is case-sensitive, and the slug has no gap between its two words, so the name
    // is spelled out here.
    if (*provider == QLatin1String("lemonsqueezy"))
        return QStringLiteral("Lemon Squeezy");
    if (*provider == QLatin1String("paddle"))
        return QStringLiteral("Paddle");
    return Graphemes::capitalizedWords(*provider);
}

PaymentAccount PaymentAccount::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    PaymentAccount a;
    a.id = StrictJson::string(o, u"id", record);
    a.provider = StrictJson::optString(o, u"provider", record);
    a.label = StrictJson::optString(o, u"label", record);
    a.currency = StrictJson::optString(o, u"currency", record);
    a.isValid = StrictJson::optBool(o, u"is_valid", record);
    return a;
}
