/*
 * Reads one app of the connector catalogue and sorts it by how it signs in. Both checks search the
 * one text signInType returns, so they always judge the same source.
 */
#include "Models/Settings/Connector.h"

#include "Models/Json/StrictJson.h"

#include <QJsonObject>

namespace {
constexpr QStringView record = u"a connector";
}

QString Connector::signInType() const
{
    // Only an absent value gives way to the next one; "api_key" comes out as "API_KEY".
    return nangoAuthType.value_or(authType.value_or(QString())).toUpper();
}

bool Connector::isKeyAuth() const
{
    // Basic sign-in counts as key sign-in too, so telling them apart takes isBasicAuth as well.
    const QString type = signInType();
    return type.contains(QLatin1String("API_KEY")) || type.contains(QLatin1String("APIKEY"))
        || type.contains(QLatin1String("BASIC"));
}

bool Connector::isBasicAuth() const
{
    return signInType().contains(QLatin1String("BASIC"));
}

Connector Connector::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    Connector c;
    c.id = StrictJson::string(o, u"id", record);
    c.name = StrictJson::string(o, u"name", record);
    c.slug = StrictJson::string(o, u"slug", record);
    c.category = StrictJson::optString(o, u"category", record);
    c.logoUrl = StrictJson::optString(o, u"logo_url", record);
    c.authType = StrictJson::optString(o, u"auth_type", record);
    c.nangoAuthType = StrictJson::optString(o, u"nango_auth_type", record);
    return c;
}
