#include "ViewModels/Foundation/AddressOpener.h"

#include "Models/Foundation/SafeHTTPURL.h"

namespace {

AddressOpener::Opener& installed()
{
    static AddressOpener::Opener opener;
    return opener;
}

} // namespace

namespace AddressOpener {

bool isOpenable(const QUrl& url)
{
    if (!url.isValid() || url.isRelative())
        return false;
    return SafeHTTPURL::parse(QStringView(url.toString(QUrl::FullyEncoded))).has_value();
}

bool open(const QUrl& url)
{
    if (!isOpenable(url) || !installed())
        return false;
    installed()(url);
    return true;
}

void setOpener(Opener opener)
{
    installed() = std::move(opener);
}

} // namespace AddressOpener
