/*
 * Gates a URL through the http(s) parser, then passes it to the Opener held in a slot shared by
 * function type, which stays empty until setOpener() fills it.
 */
#include "ViewModels/Foundation/AddressOpener.h"

#include "ViewModels/Foundation/InstalledHook.h"

#include "Models/Foundation/SafeHTTPURL.h"

namespace AddressOpener {

bool isOpenable(const QUrl& url)
{
    if (!url.isValid() || url.isRelative())
        return false;
    return SafeHTTPURL::parse(QStringView(url.toString(QUrl::FullyEncoded))).has_value();
}

bool open(const QUrl& url)
{
    if (!isOpenable(url) || !installedHook<Opener>())
        return false;
    installedHook<Opener>()(url);
    return true;
}

void setOpener(Opener opener)
{
    installedHook<Opener>() = std::move(opener);
}

} // namespace AddressOpener
