/*
 * Supplies the sign-in's build settings and derives the redirect scheme and address from a client
 * identifier. The overloads without a parameter pass clientID() to those that take one, so there
 * is a single derivation. Each macro must expand to a string literal, because QStringLiteral needs
 * one.
 */
#include "Net/Account/GoogleAuth.h"

#include <QStringList>

#include <algorithm>

#ifndef ORVANE_GOOGLE_CLIENT_ID
#define ORVANE_GOOGLE_CLIENT_ID ""
#endif
#ifndef ORVANE_GOOGLE_CLIENT_SECRET
#define ORVANE_GOOGLE_CLIENT_SECRET ""
#endif
#ifndef ORVANE_GOOGLE_AUTH_URL
#define ORVANE_GOOGLE_AUTH_URL "https://accounts.google.com/o/oauth2/v2/auth"
#endif
#ifndef ORVANE_GOOGLE_TOKEN_URL
#define ORVANE_GOOGLE_TOKEN_URL "https://oauth2.googleapis.com/token"
#endif

QString GoogleAuth::clientID()
{
    return QStringLiteral(ORVANE_GOOGLE_CLIENT_ID);
}

QString GoogleAuth::clientSecret()
{
    return QStringLiteral(ORVANE_GOOGLE_CLIENT_SECRET);
}

QUrl GoogleAuth::authorizationEndpoint()
{
    return QUrl(QStringLiteral(ORVANE_GOOGLE_AUTH_URL));
}

QUrl GoogleAuth::tokenEndpoint()
{
    return QUrl(QStringLiteral(ORVANE_GOOGLE_TOKEN_URL));
}

std::optional<QString> GoogleAuth::reversedScheme()
{
    return reversedScheme(clientID());
}

std::optional<QString> GoogleAuth::redirectURI()
{
    return redirectURI(clientID());
}

std::optional<QString> GoogleAuth::reversedScheme(const QString& clientID)
{
    const QString suffix = QLatin1Char('.') + clientIDDomain;
    // The size check rejects an identifier that is the suffix alone, with nothing in front of it.
    if (!clientID.endsWith(suffix) || clientID.size() == suffix.size())
        return std::nullopt;
    QStringList labels = clientIDDomain.split(QLatin1Char('.'));
    std::reverse(labels.begin(), labels.end());
    // Only the domain's labels are reversed: "12-ab.apps.googleusercontent.com" gives
    // "com.googleusercontent.apps.12-ab".
    return labels.join(QLatin1Char('.')) + QLatin1Char('.') + clientID.left(clientID.size() - suffix.size());
}

std::optional<QString> GoogleAuth::redirectURI(const QString& clientID)
{
    if (auto scheme = reversedScheme(clientID))
        return *scheme + QStringLiteral(":/oauth2redirect");
    return std::nullopt;
}
