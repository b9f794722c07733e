#include "Services/Artifacts/DocumentLoader.h"

#include "Models/Foundation/SafeHTTPURL.h"
#include "Net/Http/RedirectRule.h"
#include "Net/Http/ReplyBody.h"
#include "Net/Http/ReplyHandle.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>

QString DocumentLoader::tooLargeText(qint64 limit)
{
    return QStringLiteral("The file is larger than %1 MiB.").arg(limit / (1024 * 1024));
}

QCoro::Task<void> DocumentLoader::fetch(QUrl url, qint64 limit, CancellationToken cancel,
                                        std::function<bool(const QByteArray&)> sink,
                                        std::function<QString(qint64)> tooLarge)
{
    cancel.throwIfCancelled();
    if (!SafeHTTPURL::parse(QStringView(url.toString(QUrl::FullyEncoded))))
        throw APIError::transport(notWebText);
    QNetworkRequest request = m_api->makeRequest(url, false, timeoutSeconds);
    request.setRawHeader("Accept", "*/*");
    // A document may move to another web address, never from https down to http.
    RedirectRule::setReach(request, RedirectRule::Reach::Web);
    ReplyHandle reply(m_api->network().get(request));
    auto streaming = ReplyBody::stream(reply.get(), limit, cancel, std::move(sink));
    const ReplyBody body = co_await streaming;
    // A reply deleted under the reader went with the client's network manager: the client
    // is closing, as in the client's own requests.
    if (cancel.isCancelled() || !reply)
        throw APIError::cancelled();
    switch (body.refusal) {
    case ReplyBody::Refusal::TooLarge: {
        if (!tooLarge)
            throw APIError::transport(tooLargeText(limit));
        const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        throw APIError::transport(tooLarge(declared > limit ? declared : limit + 1));
    }
    case ReplyBody::Refusal::SinkFailed:
        throw APIError::transport(writeFailedText);
    case ReplyBody::Refusal::UnreadableHeaders:
        throw APIError::transport(APIClient::unreadableHeadersText);
    case ReplyBody::Refusal::UntrustedRedirect:
        throw APIError::transport(RedirectRule::untrustedText);
    case ReplyBody::Refusal::None:
        break;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        const auto error = reply->error();
        if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
            throw APIError::transport(APIClient::timedOutText);
        throw APIError::transport(reply->errorString());
    }
    const int code = status.toInt();
    if (code < 200 || code > 299)
        throw APIError::server(code, QStringLiteral("HTTP %1").arg(code));
}

QCoro::Task<std::shared_ptr<QTemporaryFile>> DocumentLoader::download(QUrl url, CancellationToken cancel, qint64 limit)
{
    auto file = std::make_shared<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("orvane-download-XXXXXX")));
    if (!file->open())
        throw APIError::transport(writeFailedText);
    auto fetching = downloadInto(std::move(url), *file, cancel, limit);
    co_await fetching;
    if (!file->flush() || !file->seek(0))
        throw APIError::transport(writeFailedText);
    co_return file;
}

QCoro::Task<void> DocumentLoader::downloadInto(QUrl url, QIODevice& into, CancellationToken cancel, qint64 limit,
                                               std::function<QString(qint64)> tooLarge)
{
    QIODevice* sink = &into;
    auto fetching = fetch(
        std::move(url), limit, cancel, [sink](const QByteArray& chunk) { return sink->write(chunk) == chunk.size(); },
        std::move(tooLarge));
    co_await fetching;
}

QCoro::Task<QByteArray> DocumentLoader::data(QUrl url, CancellationToken cancel, qint64 limit)
{
    auto body = std::make_shared<QByteArray>();
    auto fetching = fetch(std::move(url), limit, cancel, [body](const QByteArray& chunk) {
        body->append(chunk);
        return true;
    });
    co_await fetching;
    const QByteArray bytes = *body;
    co_return bytes;
}
