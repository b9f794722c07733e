#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// What the text typed into the browser's address field opens. The text is trimmed; text
// holding "://" anywhere is taken as it stands (the owner typed an address, whatever its
// scheme); a text without a blank that holds a dot gets "https://" in front; anything else
// is searched for: the whole text, encoded as one query value, after `searchBase` (a query
// address ending in "q="). Nothing for empty text or text that makes no address.
namespace BrowserAddress {

std::optional<QUrl> fromTyped(const QString& text, const QUrl& searchBase);

} // namespace BrowserAddress
