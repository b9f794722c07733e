// Path segments and address resolution. A segment is made only of unreserved characters
// and escapes, is never a dot-segment as written, stays one segment of an address and
// decodes to the text it came from. Resolution gives only http or https addresses with a host, and
// resolving what it gave gives it again.
#include "FuzzInput.h"
#include "Net/Http/PathSegment.h"
#include "Net/Http/URLResolver.h"

#include <QUrl>

using FuzzInput::require;

namespace {

bool isUnreserved(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '.'
        || u == '_' || u == '~';
}

bool isHex(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F');
}

void checkSegment(const QString& text)
{
    const QString segment = pathSegment(text);
    for (qsizetype i = 0; i < segment.size(); ++i) {
        if (segment.at(i) == QLatin1Char('%')) {
            require(i + 2 < segment.size() && isHex(segment.at(i + 1)) && isHex(segment.at(i + 2)));
            i += 2;
            continue;
        }
        require(isUnreserved(segment.at(i)));
    }
    require(text.isEmpty() || (segment != QLatin1String(".") && segment != QLatin1String("..")));
    if (QStringView(text).isValidUtf16())
        require(QByteArray::fromPercentEncoding(segment.toLatin1()) == text.toUtf8());

    const QUrl url = QUrl::fromEncoded("https://svc.test/api/" + segment.toLatin1() + "/end", QUrl::StrictMode);
    require(url.isValid());
    // The address may write an escape of an unreserved character as the character ("%2E"
    // as "."), and the request pipeline refuses a dot-segment; the segment stays one.
    const QStringList segments = url.path(QUrl::FullyEncoded).split(QLatin1Char('/'));
    require(segments.size() == 4);
    if (QStringView(text).isValidUtf16())
        require(QByteArray::fromPercentEncoding(segments.at(2).toLatin1()) == text.toUtf8());
}

void checkResolution(const QString& text, const QUrl& base)
{
    const auto url = URLResolver::absolute(text, base);
    if (!url)
        return;
    require(URLResolver::isWebAddress(*url));
    const QString scheme = url->scheme();
    require(scheme == QLatin1String("http") || scheme == QLatin1String("https"));
    require(!url->host().isEmpty());
    // Compared as written: QUrl may hold one address as decoded or as escaped text.
    const QString written = url->toString(QUrl::FullyEncoded);
    const auto again = URLResolver::absolute(written, base);
    require(again.has_value());
    require(again->toString(QUrl::FullyEncoded) == written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzInput::text(data, size);
    checkSegment(text);
    static const QUrl bases[] = {QUrl(QStringLiteral("http://127.0.0.1:8787")),
                                 QUrl(QStringLiteral("https://svc.test/some/path?q=1#f"))};
    for (const QUrl& base : bases)
        checkResolution(text, base);
    return 0;
}
