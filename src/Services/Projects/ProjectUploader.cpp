/*
 * Uploads a selection of local files as one multipart request and reports what could not be sent
 * alongside what the service answered. The selection is filtered first, then read and assembled on
 * a worker thread, then sent, and the reply is decoded in the background. A file that can't be
 * used becomes a failure entry and doesn't stop the others. Failures gather in one list across
 * these steps, which is merged into the final response. If no file yields a part, no request is
 * made.
 */
#include "Services/Projects/ProjectUploader.h"

#include "Models/Json/JsonDecode.h"
#include "Net/Http/APIClient.h"
#include "Net/Http/Background.h"
#include "Net/Http/MimeType.h"
#include "Services/Projects/ProjectService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

// Takes the place of a file name in failures that concern the selection as a whole.
const QString ProjectUploader::selectionName = QStringLiteral("Selection");
const QString ProjectUploader::noFilesText = QStringLiteral("Choose files from this computer.");
const QString ProjectUploader::tooManyText = QStringLiteral("Up to 20 files can be uploaded at once.");
const QString ProjectUploader::tooLargeText = QStringLiteral("File too large (max 10 MB).");
const QString ProjectUploader::unreadableText = QStringLiteral("File could not be read.");

ProjectUploader::Selection ProjectUploader::selection(const QList<QUrl>& items)
{
    Selection out;
    QSet<QString> seen;
    // Accepted items keep their order. With maxFiles at 20, 22 different local files plus a repeat
    // of one of them give 20 accepted and 2 skipped; the repeat counts as neither.
    for (const QUrl& item : items) {
        if (!item.isLocalFile()) {
            ++out.skippedCount;
            continue;
        }
        const QString path = standardizedPath(item);
        if (seen.contains(path))
            continue;
        // Recorded before the limit is checked, so a file beyond the limit that is listed twice
        // adds one to the skipped count, not two.
        seen.insert(path);
        if (out.acceptedFiles.size() >= maxFiles)
            ++out.skippedCount;
        else
            out.acceptedFiles.append(item);
    }
    return out;
}

QString ProjectUploader::standardizedPath(const QUrl& file)
{
    // The cleaning works on the text alone: /a/./b.txt and /a/c/../b.txt both become /a/b.txt, but
    // a symbolic link and its target remain two different files.
    return QDir::cleanPath(file.toLocalFile());
}

QString ProjectUploader::safeName(const QString& name)
{
    // Line breaks and double quotes would end a header line or a quoted file name inside the
    // multipart body. Each is replaced by one character, so the length stays the same: a"b.txt
    // becomes a'b.txt.
    QString safe = name;
    safe.replace(QLatin1Char('\r'), QLatin1Char(' '));
    safe.replace(QLatin1Char('\n'), QLatin1Char(' '));
    safe.replace(QLatin1Char('"'), QLatin1Char('\''));
    return safe;
}

ProjectUploader::Read ProjectUploader::readFiles(const QList<QUrl>& files)
{
    Read out;
    for (const QUrl& url : files) {
        const QFileInfo info(url.toLocalFile());
        const QString name = info.fileName();
        // Measured before a byte is read; a size that cannot be read is checked on the bytes.
        if (info.exists() && info.size() > maxFileBytes) {
            out.failures.append({name, tooLargeText});
            continue;
        }
        QFile file(info.filePath());
        // A missing file skips the size check above and fails here on opening, so it is reported
        // as unreadable.
        if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
            out.failures.append({name, unreadableText});
            continue;
        }
        // A file that grew since it was measured is still never read past the limit.
        QByteArray data = file.read(maxFileBytes + 1);
        // Checked before the size, because a failed read can return fewer bytes than the file
        // holds, and those would otherwise pass as a complete small file.
        if (file.error() != QFileDevice::NoError) {
            out.failures.append({name, unreadableText});
            continue;
        }
        // Asking for one byte more than the limit is what makes this test work: a file of exactly
        // maxFileBytes passes, and one byte more shows that it is too large.
        if (data.size() > maxFileBytes) {
            out.failures.append({name, tooLargeText});
            continue;
        }
        // Only the part carries the altered name; the type is looked up from the original, and
        // failures show the original too.
        out.parts.append(MultipartFile{QStringLiteral("files"), safeName(name), MimeType::from(name), std::move(data)});
    }
    return out;
}

QCoro::Task<ProjectUploader::Response> ProjectUploader::upload(QList<QUrl> files, QString slug, APIClient& api,
                                                               CancellationToken cancel, double timeoutSeconds)
{
    const Selection picked = selection(files);
    if (picked.acceptedFiles.isEmpty()) {
        Response nothing;
        // An empty selection with nothing skipped returns a plain Response with no failure added.
        if (picked.skippedCount > 0)
            nothing.failed = QList<Response::Failed>{{selectionName, noFilesText}};
        co_return nothing;
    }
    cancel.throwIfCancelled();
    // The same boundary must go into both the body and the Content-Type header, or the parts can't
    // be separated. A fresh UUID makes a clash with file contents very unlikely.
    const QString boundary = QStringLiteral("qx-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();

    QList<Response::Failed> failures;
    if (picked.skippedCount > 0)
        failures.append({selectionName, tooManyText});

    // The files are read, and the body put together, on a worker thread.
    struct Prepared {
        QByteArray body;
        QList<Response::Failed> failures;
    };
    const QList<QUrl> accepted = picked.acceptedFiles;
    // Captures copies, so the worker doesn't touch the coroutine's locals.
    auto reading = runInBackground([accepted, boundary] {
        Read read = readFiles(accepted);
        Prepared prepared;
        prepared.failures = std::move(read.failures);
        // Left empty when no file could be read; the emptiness test after the await relies on this
        // to skip the request.
        if (!read.parts.isEmpty())
            prepared.body = APIClient::multipartBody(read.parts, boundary);
        return prepared;
    });
    Prepared prepared = co_await reading;
    failures.append(prepared.failures);
    // The reading job isn't given the token, so a cancellation during it is noticed here, before
    // anything is sent.
    cancel.throwIfCancelled();

    if (prepared.body.isEmpty()) {
        Response nothing;
        nothing.failed = failures;
        co_return nothing;
    }

    const QString path = ProjectService::projectPath(slug) + QStringLiteral("/files");
    const auto url = api.makeURL(path);
    if (!url)
        throw APIError::transport(QStringLiteral("The address for \"%1\" could not be formed.").arg(path));
    QNetworkRequest request = api.makeRequest(*url, false, timeoutSeconds);
    request.setRawHeader("Content-Type", "multipart/form-data; boundary=" + boundary.toUtf8());
    auto sending = api.send(std::move(request), "POST", std::move(prepared.body), cancel);
    APIReply reply = co_await sending;

    // Returning an empty Response instead of throwing keeps the failures gathered so far, which an
    // exception would lose.
    auto decoding = APIClient::readInBackground(
        std::move(reply.body),
        [](const QByteArray& bytes) {
            try {
                return Response::fromJson(Json::parseDocument(bytes));
            } catch (const DecodeError&) {
                return Response(); // an unreadable 2xx reply: nothing stored that the client can show
            }
        },
        cancel);
    Response result = co_await decoding;
    // The service's failures go last, after those of the selection and of local reading.
    if (result.failed)
        failures.append(*result.failed);
    // An empty list becomes nullopt, so `failed` holds a value only when there is at least one
    // failure, even if the service sent an empty list.
    result.failed = failures.isEmpty() ? std::nullopt : std::optional(failures);
    co_return result;
}
