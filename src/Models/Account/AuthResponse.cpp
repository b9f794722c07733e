/*
 * Converts a sign-in reply to and from JSON, leaving the account's own members to User.
 */
#include "Models/Account/AuthResponse.h"

#include "Models/Json/JsonDecode.h"

AuthResponse AuthResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"sign-in reply");
    const QJsonValue user = o.value(QLatin1String("user"));
    // Absent and null get the same error here, so User::fromJson only sees a value that is
    // present.
    if (user.isUndefined() || user.isNull())
        throw DecodeError(QStringLiteral("Missing key \"user\"."));
    return {User::fromJson(user)};
}

QJsonObject AuthResponse::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("user"), user.toJson());
    return o;
}
