// Multipart uploads of APIClient.
#include "Net/Http/APIClient.h"

#include <QUuid>

namespace {

// Quotes, CR and LF in a name would end the quoted string or the header line;
// they are percent-encoded as browsers do.
QByteArray quotedHeaderValue(const QString& value)
{
    QByteArray out;
    // The loop sees UTF-8 bytes, and those of a non-ASCII character are all 0x80 or above, so none
    // can match a case and such names pass through as raw UTF-8.
    for (char c : value.toUtf8()) {
        switch (c) {
        case '"': out.append("%22"); break;
        case '\r': out.append("%0D"); break;
        case '\n': out.append("%0A"); break;
        default: out.append(c);
        }
    }
    return out;
}

} // namespace

QString APIClient::makeBoundary()
{
    // 13 characters of prefix and 36 of UUID make 49, within the 70 that a multipart boundary may
    // have. multipartBody does not search the data for the boundary, so its uniqueness is what
    // keeps a file from ending its part early.
    return QStringLiteral("OrvnBoundary-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QByteArray APIClient::multipartBody(const QList<MultipartFile>& files, const QString& boundary)
{
    const QByteArray b = boundary.toUtf8();
    // Only an estimate, to spare reallocations: the fixed text of a part takes 78 bytes of the 96,
    // but the sizes of the strings count UTF-16 units, and encoding can make them longer. The
    // appends then grow the buffer.
    qsizetype size = b.size() + 8;
    for (const auto& f : files)
        size += f.data.size() + f.filename.size() + f.field.size() + f.mime.size() + b.size() + 96;
    QByteArray body;
    body.reserve(size);
    for (const auto& f : files) {
        body.append("--").append(b).append("\r\n");
        body.append("Content-Disposition: form-data; name=\"")
            .append(quotedHeaderValue(f.field))
            .append("\"; filename=\"")
            .append(quotedHeaderValue(f.filename))
            .append("\"\r\n");
        // A media type cannot carry a line break either.
        QByteArray mime = f.mime.toUtf8();
        mime.replace('\r', "").replace('\n', "");
        body.append("Content-Type: ").append(mime).append("\r\n\r\n");
        body.append(f.data);
        body.append("\r\n");
    }
    // The trailing "--" marks the end of the whole body; an empty list yields this line alone.
    body.append("--").append(b).append("--\r\n");
    return body;
}

QCoro::Task<QByteArray> APIClient::postMultipartRaw(QString path, QList<MultipartFile> files, CancellationToken cancel)
{
    // Made once, because the header and the body must name the same boundary.
    const QString boundary = makeBoundary();
    const auto url = makeURL(path);
    if (!url)
        throw APIError::transport(QStringLiteral("The address for \"%1\" could not be formed.").arg(path));
    QNetworkRequest request = makeRequest(*url, false);
    request.setRawHeader("Content-Type", "multipart/form-data; boundary=" + boundary.toUtf8());
    QByteArray body = multipartBody(files, boundary);
    APIReply reply = co_await send(std::move(request), "POST", std::move(body), cancel);
    co_return reply.body;
}
