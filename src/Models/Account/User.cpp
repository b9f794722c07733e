/*
 * Maps an account record to and from JSON, using the same member names in both directions so that
 * a written record can be read back.
 */
#include "Models/Account/User.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/StrictJson.h"

User User::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"user");
    User user;
    // A read that throws leaves the function at once, so a caller never receives a partly filled
    // user.
    user.id = Json::string(o, u"id");
    user.email = Json::string(o, u"email");
    user.fullName = StrictJson::optString(o, u"full_name");
    user.avatarUrl = StrictJson::optString(o, u"avatar_url");
    user.emailVerified = StrictJson::optBool(o, u"email_verified");
    user.authProvider = StrictJson::optString(o, u"auth_provider");
    return user;
}

QJsonObject User::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("email"), email);
    if (fullName)
        o.insert(QStringLiteral("full_name"), *fullName);
    if (avatarUrl)
        o.insert(QStringLiteral("avatar_url"), *avatarUrl);
    // Tests whether the flag is set, not its value: a stored false is written as false, and only
    // an unset flag is left out.
    if (emailVerified)
        o.insert(QStringLiteral("email_verified"), *emailVerified);
    if (authProvider)
        o.insert(QStringLiteral("auth_provider"), *authProvider);
    return o;
}
