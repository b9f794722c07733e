#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Net/Http/APIClient.h"

#include <QByteArray>
#include <QIODevice>
#include <QCoroTask>
#include <QTemporaryFile>
#include <QUrl>

#include <functional>
#include <memory>

// Downloads a document by its address for the artifact preview and for saving: one GET
// with the service's "Origin", only for http(s) addresses. A status outside 200 to 299
// fails as APIError::server with "HTTP <status>". Every download has a cap: a file is
// streamed to a temporary file, never held whole in memory, up to 512 MiB; a text read
// into memory is capped at 32 MiB. Past the cap the download stops and fails with a text
// that names the cap.
class DocumentLoader {
public:
    static constexpr qint64 maxFileBytes = qint64(512) * 1024 * 1024;
    static constexpr qint64 maxTextBytes = qint64(32) * 1024 * 1024;
    static constexpr double timeoutSeconds = 60.0;

    explicit DocumentLoader(APIClient& api = APIClient::shared()) : m_api(&api) {}

    // The body in a temporary file (removed when the last holder lets go), read from its
    // start. Throws APIError.
    QCoro::Task<std::shared_ptr<QTemporaryFile>> download(QUrl url, CancellationToken cancel = {},
                                                          qint64 limit = maxFileBytes);
    // The body written into `into` (open for writing) as it arrives. A body over `limit`
    // fails with `tooLarge(bytes)` when given (the bytes known: the declared length, else
    // one past the limit), else with tooLargeText(limit). Throws APIError.
    QCoro::Task<void> downloadInto(QUrl url, QIODevice& into, CancellationToken cancel, qint64 limit,
                                   std::function<QString(qint64)> tooLarge = {});
    // The body in memory. Throws APIError.
    QCoro::Task<QByteArray> data(QUrl url, CancellationToken cancel = {}, qint64 limit = maxTextBytes);

    // "The file is larger than <n> MiB."
    static QString tooLargeText(qint64 limit);
    static inline const QString notWebText = QStringLiteral("Only web addresses can be downloaded.");
    static inline const QString writeFailedText = QStringLiteral("The download could not be stored on this computer.");

private:
    QCoro::Task<void> fetch(QUrl url, qint64 limit, CancellationToken cancel, std::function<bool(const QByteArray&)> sink,
                            std::function<QString(qint64)> tooLarge = {});

    APIClient* m_api;
};
