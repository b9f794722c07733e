/*
 * Reads one connected account strictly and judges from its status and error text whether it works.
 * The status is kept as sent; healthy lower-cases its own copy at each call.
 */
#include "Models/Settings/ConnectedAccount.h"

#include "Models/Json/StrictJson.h"

#include <QJsonObject>

namespace {
constexpr QStringView record = u"a connected account";
}

bool ConnectedAccount::healthy() const
{
    // Only an absent status is taken as active; an empty text stays empty and fails the test
    // below.
    const QString state = status.value_or(QStringLiteral("active")).toLower();
    if (state != QLatin1String("active") && state != QLatin1String("connected"))
        return false;
    // An active account with an error text is still unhealthy.
    return !errorMessage || errorMessage->isEmpty();
}

ConnectedAccount ConnectedAccount::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ConnectedAccount a;
    a.id = StrictJson::string(o, u"id", record);
    a.connectorSlug = StrictJson::optString(o, u"connector_slug", record);
    a.provider = StrictJson::optString(o, u"provider", record);
    a.authKind = StrictJson::optString(o, u"auth_kind", record);
    a.status = StrictJson::optString(o, u"status", record);
    a.displayName = StrictJson::optString(o, u"display_name", record);
    a.lastValidatedAt = StrictJson::optString(o, u"last_validated_at", record);
    a.errorMessage = StrictJson::optString(o, u"error_message", record);
    return a;
}
