#include "Net/Http/PathSegment.h"

#include <QUrl>

QString pathSegment(QStringView value)
{
    // Everything but the unreserved characters is encoded, "%" included, so the
    // request pipeline (which leaves "%" alone) sends the segment as it is.
    const QString text = value.toString();
    QByteArray encoded = QUrl::toPercentEncoding(text);
    // "." and ".." are unreserved but would be resolved as dot-segments.
    if (!text.isEmpty() && text.count(QLatin1Char('.')) == text.size())
        encoded = QByteArray("%2E").repeated(text.size());
    return QString::fromLatin1(encoded);
}
