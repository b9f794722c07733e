#pragma once

#include <QUrl>

#include <functional>

// The application's one way to open a web address that a text or the service gave: views
// hand the address here and the application decides where it opens (the system's browser
// unless the shell installs another opener). Only absolute http and https addresses with a
// host pass; anything else (javascript:, file:, data:, a relative address) is dropped
// silently and never reaches the opener. Main thread.
namespace AddressOpener {

using Opener = std::function<void(const QUrl&)>;

// Whether the address may be opened: http or https, absolute, with a host.
bool isOpenable(const QUrl& url);

// Hands an openable address to the opener; whether it did. Without an opener (no
// application shell, as in tests that install none) nothing opens.
bool open(const QUrl& url);

// The opener the application shell installs at start; an empty function removes it.
void setOpener(Opener opener);

} // namespace AddressOpener
