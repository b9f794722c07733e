/*
 * Derives the app's redirect address from a Google client ID by reversing the labels of its
 * domain; an ID without that domain ending gives no scheme and so no address.
 */
#include "Net/GoogleAuth.h"

#include <QStringList>

#include <algorithm>

#ifndef ORVANE_GOOGLE_CLIENT_ID
#define ORVANE_GOOGLE_CLIENT_ID ""
#endif

QString GoogleAuth::clientID()
{
    return QStringLiteral(ORVANE_GOOGLE_CLIENT_ID);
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
    // An ID that is nothing but the suffix is turned away too, as no client part would remain.
    if (!clientID.endsWith(suffix) || clientID.size() == suffix.size())
        return std::nullopt;
    QStringList labels = clientIDDomain.split(QLatin1Char('.'));
    std::reverse(labels.begin(), labels.end());
    // With a domain of "x.y", the ID "12.x.y" gives "y.x.12".
    return labels.join(QLatin1Char('.')) + QLatin1Char('.') + clientID.left(clientID.size() - suffix.size());
}

std::optional<QString> GoogleAuth::redirectURI(const QString& clientID)
{
    if (auto scheme = reversedScheme(clientID))
        return *scheme + QStringLiteral(":/oauth2redirect");
    return std::nullopt;
}
