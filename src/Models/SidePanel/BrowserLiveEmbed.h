#pragma once

#include <QString>

// The address under which a live view is embedded. A remote-screen viewer page (its address
// names "vnc.html" in any case) that does not already choose "autoconnect=" is asked to
// connect at once, scale to the panel and reconnect; any other address stays as it is.
namespace BrowserLiveEmbed {

QString string(const QString& liveViewAddress);

} // namespace BrowserLiveEmbed
