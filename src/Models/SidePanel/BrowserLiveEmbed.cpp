/*
 * Adds viewer options to a remote-screen address and returns other addresses unchanged.
 */
#include "Models/SidePanel/BrowserLiveEmbed.h"

namespace BrowserLiveEmbed {

QString string(const QString& liveViewAddress)
{
    if (!liveViewAddress.contains(QLatin1String("vnc.html"), Qt::CaseInsensitive))
        return liveViewAddress;
    // Any value counts, so "autoconnect=false" is kept too.
    if (liveViewAddress.contains(QLatin1String("autoconnect="), Qt::CaseSensitive))
        return liveViewAddress;
    // Joins an existing query or starts one.
    const QChar separator = liveViewAddress.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    return liveViewAddress + separator + QStringLiteral("autoconnect=true&resize=scale&reconnect=true");
}

} // namespace BrowserLiveEmbed
