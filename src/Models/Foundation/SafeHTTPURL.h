#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The one way a server-given text becomes a web address that may be opened or linked:
// trimmed, it must parse as an absolute URL with the scheme http or https (any case) and
// a non-empty host. Everything else gives nothing.
namespace SafeHTTPURL {
std::optional<QUrl> parse(const std::optional<QString>& text);
std::optional<QUrl> parse(QStringView text);
} // namespace SafeHTTPURL
