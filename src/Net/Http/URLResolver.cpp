#include "Net/Http/URLResolver.h"

#include "Core/Foundation/Config.h"

namespace URLResolver {

bool isWebAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

std::optional<QUrl> absolute(const std::optional<QString>& text, const QUrl& base)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    QUrl url;
    if (text->startsWith(QLatin1String("http://")) || text->startsWith(QLatin1String("https://"))) {
        url = QUrl(*text, QUrl::StrictMode);
    } else {
        const QUrl relative(*text, QUrl::StrictMode);
        if (!relative.isValid())
            return std::nullopt;
        // "uploads/a.png" and "/uploads/a.png" both land below the service's root.
        QUrl root = base;
        root.setPath(QStringLiteral("/"));
        url = root.resolved(relative);
    }
    if (!isWebAddress(url))
        return std::nullopt;
    return url;
}

std::optional<QUrl> absolute(const std::optional<QString>& text)
{
    return absolute(text, Config::baseURL());
}

} // namespace URLResolver
