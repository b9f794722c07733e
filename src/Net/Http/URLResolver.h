#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Turns an address from the service (absolute, or a path relative to the service)
// into an absolute address. Only http and https addresses come out: anything else
// ("file:", "data:", "javascript:") gives nothing, so a message can never make the
// app read the local disk or run a script by naming such an address.
namespace URLResolver {

std::optional<QUrl> absolute(const std::optional<QString>& text);
// The same, against an explicit service address (tests).
std::optional<QUrl> absolute(const std::optional<QString>& text, const QUrl& base);

// True for an absolute http or https address with a host.
bool isWebAddress(const QUrl& url);

} // namespace URLResolver
