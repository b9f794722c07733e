#include "Models/Foundation/TypedLink.h"

#include "Models/Foundation/SafeHTTPURL.h"

#include <QUrl>

TypedLink TypedLink::read(const QString& text)
{
    TypedLink link;
    link.address = text.trimmed();
    link.schemeTyped =
        link.address.startsWith(QLatin1String("http://")) || link.address.startsWith(QLatin1String("https://"));
    if (link.address.isEmpty() || link.address.contains(QLatin1Char(' ')))
        return link;
    QString candidate = link.address;
    if (!candidate.contains(QStringLiteral("://")))
        candidate.prepend(QStringLiteral("https://"));
    const std::optional<QUrl> url = SafeHTTPURL::parse(QStringView(candidate));
    if (url && url->host().contains(QLatin1Char('.')))
        link.completed = url->toString(QUrl::FullyEncoded);
    return link;
}
