/*
 * Parses the compile-time service address once, without its trailing slashes, and hands it out as
 * a URL or as encoded text.
 */
#include "Net/Config.h"

const QUrl& Config::baseURL()
{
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
    return baseURL().toString(QUrl::FullyEncoded);
}
