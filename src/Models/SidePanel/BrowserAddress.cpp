/*
 * Sorts typed text into a full address, a bare host or a search, in that order, then parses the
 * result once for all three.
 */
#include "Models/SidePanel/BrowserAddress.h"

#include <QRegularExpression>

namespace BrowserAddress {

std::optional<QUrl> fromTyped(const QString& typed, const QUrl& searchBase)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QString address;
    if (text.contains(QLatin1String("://"))) {
        address = text;
    } else if (!text.contains(QRegularExpression(QStringLiteral("\\s"))) && text.contains(QLatin1Char('.'))) {
        address = QStringLiteral("https://") + text;
    } else {
        // One query value: "&", "=", "+" and "#" are the text's own, not the query's.
        const QString encoded = QString::fromLatin1(text.toUtf8().toPercentEncoding());
        // The base is written fully encoded and the query appended as text: "a&b c" adds
        // "a%26b%20c".
        address = searchBase.toString(QUrl::FullyEncoded) + encoded;
    }
    const QUrl url(address, QUrl::TolerantMode);
    // Without a scheme the URL would be relative.
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace BrowserAddress
