#include "Models/Domains/SiteDomainCopy.h"

#include "Models/Text/Graphemes.h"

namespace SiteDomainCopy {

QString attachLabel(const QString& status)
{
    if (status == QLatin1String("attached"))
        return QStringLiteral("Live");
    if (status == QLatin1String("pending"))
        return QStringLiteral("Attaching\u2026");
    if (status == QLatin1String("failed"))
        return QStringLiteral("Attach failed");
    return Graphemes::capitalizedWords(status);
}

QString kindLabel(const QString& kind)
{
    if (kind == QLatin1String("base_only"))
        return QStringLiteral("Domain only");
    if (kind == QLatin1String("wildcard_only"))
        return QStringLiteral("Subdomains only");
    if (kind == QLatin1String("base_and_wildcard"))
        return QStringLiteral("Domain and subdomains");
    QString spaced = kind;
    return spaced.replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString typedName(const QString& text)
{
    return text.trimmed().toLower();
}

} // namespace SiteDomainCopy
