/*
 * Words the warnings about parts that failed to load; an empty string stands for no warning, and
 * statusLine relies on that to skip it.
 */
#include "Models/Projects/ProjectLoadWarnings.h"

namespace ProjectLoadWarnings {

QString firstLoad(const QStringList& failedParts)
{
    if (failedParts.isEmpty())
        return {};
    return QStringLiteral("Project opened, but ") + failedParts.join(QStringLiteral(", "))
        + QStringLiteral(" could not be refreshed.");
}

QString liveRefresh(const QStringList& failedParts)
{
    if (failedParts.isEmpty())
        return {};
    return QStringLiteral("Live update is partial: ") + failedParts.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString statusLine(const QString& firstLoadWarning, const QString& liveWarning)
{
    QStringList said;
    // Only texts that say something are joined, so a lone warning gets no space before or after
    // it.
    for (const QString& text : {firstLoadWarning, liveWarning})
        if (!text.isEmpty())
            said.append(text);
    return said.join(QLatin1Char(' '));
}

} // namespace ProjectLoadWarnings
