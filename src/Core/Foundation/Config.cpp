/*
 * Turns addresses and names fixed at build time into QUrl and QString values. A missing macro
 * among those tested here stops the build, and only the base address is kept between calls; the
 * others are built anew each time.
 */
#include "Core/Foundation/Config.h"

#ifndef ORVANE_FAVICON_SERVICE_URL
#error "ORVANE_FAVICON_SERVICE_URL is set by the build (src/CMakeLists.txt)"
#endif
#ifndef ORVANE_BRAND_ICON_SERVICE_URL
#error "ORVANE_BRAND_ICON_SERVICE_URL is set by the build (src/CMakeLists.txt)"
#endif
#ifndef ORVANE_WEB_SEARCH_URL
#error "ORVANE_WEB_SEARCH_URL is set by the build (src/CMakeLists.txt)"
#endif
#ifndef ORVANE_MAIL_DOMAIN
#error "ORVANE_MAIL_DOMAIN is set by the build (src/CMakeLists.txt)"
#endif
#ifndef ORVANE_VOICE_CLIENT_URL
#error "ORVANE_VOICE_CLIENT_URL is set by the build (src/CMakeLists.txt)"
#endif

const QUrl& Config::baseURL()
{
    // Built on the first call and then shared, so the returned reference stays valid. The loop
    // removes every trailing slash: a text ending in "//" loses both, and a path starting with "/"
    // can be appended directly.
    static const QUrl url = [] {
        QString text = QStringLiteral(ORVANE_SERVICE_URL);
        while (text.endsWith(QLatin1Char('/')))
            text.chop(1);
        return QUrl(text, QUrl::StrictMode);
    }();
    return url;
}

QString Config::origin()
{
    // Fully encoded, so the text is plain ASCII and fits a header.
    return baseURL().toString(QUrl::FullyEncoded);
}

QUrl Config::faviconServiceURL()
{
    return QUrl(QStringLiteral(ORVANE_FAVICON_SERVICE_URL));
}

QUrl Config::brandIconServiceURL()
{
    QString text = QStringLiteral(ORVANE_BRAND_ICON_SERVICE_URL);
    // Callers add "/" and the icon name, so a slash left here would be doubled.
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return QUrl(text, QUrl::StrictMode);
}

QUrl Config::webSearchURL()
{
    return QUrl(QStringLiteral(ORVANE_WEB_SEARCH_URL));
}

QUrl Config::voiceClientURL()
{
    return QUrl(QStringLiteral(ORVANE_VOICE_CLIENT_URL));
}

QString Config::voiceClientIntegrity()
{
    return QStringLiteral(ORVANE_VOICE_CLIENT_INTEGRITY);
}

QString Config::mailDomain()
{
    return QStringLiteral(ORVANE_MAIL_DOMAIN);
}
