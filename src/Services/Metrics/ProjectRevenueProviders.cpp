#include "Services/Metrics/ProjectRevenueProviders.h"

#include "Models/Text/Graphemes.h"

namespace ProjectRevenueProviders {

const QStringList& all()
{
    static const QStringList keys{QStringLiteral("paddle"), QStringLiteral("creem"), QStringLiteral("dodo"),
                                  QStringLiteral("polar"), QStringLiteral("lemonsqueezy")};
    return keys;
}

QString label(const QString& key)
{
    if (key == QLatin1String("paddle"))
        return QStringLiteral("Paddle");
    if (key == QLatin1String("creem"))
        return QStringLiteral("Creem");
    if (key == QLatin1String("dodo"))
        return QStringLiteral("Dodo Payments");
    if (key == QLatin1String("polar"))
        return QStringLiteral("Polar");
    if (key == QLatin1String("lemonsqueezy"))
        return QStringLiteral("Lemon Squeezy");
    return Graphemes::capitalizedWords(key);
}

QString keyPlaceholder(const QString& key)
{
    if (key == QLatin1String("paddle"))
        return QStringLiteral("pdl_live_\u2026");
    if (key == QLatin1String("creem"))
        return QStringLiteral("creem_\u2026");
    if (key == QLatin1String("polar"))
        return QStringLiteral("polar_oat_\u2026");
    if (key == QLatin1String("lemonsqueezy"))
        return QStringLiteral("eyJ0eXAi\u2026");
    return QStringLiteral("API key");
}

} // namespace ProjectRevenueProviders
