#include "Models/Foundation/SafeHTTPURL.h"

namespace SafeHTTPURL {

std::optional<QUrl> parse(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    return parse(QStringView(*text));
}

std::optional<QUrl> parse(QStringView text)
{
    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl url(trimmed, QUrl::TolerantMode);
    if (!url.isValid() || url.isRelative())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    if (url.host().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace SafeHTTPURL
