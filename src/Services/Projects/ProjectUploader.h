#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Memory/ProjectUploadResponse.h"
#include "Net/Http/MultipartFile.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

class APIClient;

// Stores local files among a project's materials: at most twenty distinct files, each
// checked for size and readability, sent together in one multipart request. What was
// not stored comes back as failure entries, the uploader's own first. No state: two
// operations.
class ProjectUploader {
public:
    using Response = ProjectUploadResponse;

    static constexpr int maxFiles = 20;
    static constexpr qint64 maxFileBytes = 10 * 1024 * 1024; // 10,485,760
    static constexpr double timeout = 120;

    static const QString selectionName;     // "Selection"
    static const QString noFilesText;       // "Choose files from this computer."
    static const QString tooManyText;       // "Up to 20 files can be uploaded at once."
    static const QString tooLargeText;      // "File too large (max 10 MB)."
    static const QString unreadableText;    // "File could not be read."

    // What an upload of `items` would send: the local file addresses in the order given
    // (repeats of a path, dot segments resolved, dropped without a count), at most twenty;
    // `skippedCount` counts the items that are not local files and the files past twenty.
    struct Selection {
        QList<QUrl> acceptedFiles;
        int skippedCount = 0;
    };
    static Selection selection(const QList<QUrl>& items);
    // The path by which two file addresses name the same file (dot segments and repeated
    // separators resolved).
    static QString standardizedPath(const QUrl& file);

    // Uploads the selection of `files` to "api/v2/projects/<slug>/files" as parts named
    // "files", waiting up to `timeoutSeconds`. Each file's size is checked before it is
    // read; reading happens off the main thread. A file over 10 MiB, or one that is gone
    // or cannot be read, becomes a failure entry and the others still go. Without any file
    // to send, nothing is sent. Failures of the request itself (an error status, a
    // transport failure, a time-out, cancellation) are thrown as the client's APIError. A
    // 2xx reply that cannot be read gives no `files` and the uploader's failures only: the
    // caller keeps the materials it shows.
    static QCoro::Task<Response> upload(QList<QUrl> files, QString slug, APIClient& api,
                                        CancellationToken cancel = {}, double timeoutSeconds = timeout);

    // The name as it goes into the part's header: every CR and LF a blank, every double
    // quote an apostrophe, so a name can end neither the quoted value nor the line.
    static QString safeName(const QString& name);

private:
    struct Read {
        QList<MultipartFile> parts;
        QList<Response::Failed> failures;
    };
    // Reads the files one after another (a worker thread's job).
    static Read readFiles(const QList<QUrl>& files);
};
