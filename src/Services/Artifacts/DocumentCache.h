#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

// Where a document previewed on this computer is downloaded first: the user's cache folder
// with "DocumentRouter" appended. Each address has a subfolder of its own (named by a hash
// of the address), so two documents of one name from two addresses never overwrite each
// other. Every fetch downloads again; a copy is written through QSaveFile, so a failed or
// cancelled download leaves no file under its name. Copies older than seven days are
// removed when a folder is first used in a run.
class DocumentCache {
public:
    // 25 MiB: a larger document is not previewed.
    static constexpr qint64 limitBytes = qint64(25) * 1024 * 1024;
    static constexpr int keepDays = 7;

    // On the folder given, else defaultFolder().
    explicit DocumentCache(APIClient& api = APIClient::shared(), QString folder = {});

    // The user's cache location (the temporary folder when there is none) + "DocumentRouter".
    static QString defaultFolder();
    const QString& folder() const { return m_folder; }

    // Downloads `url` (at most limitBytes) and stores it under safeFileName(); the local
    // path. Throws APIError: the loader's, tooLargeText() past the limit, or a write failure.
    QCoro::Task<QString> fetch(std::optional<QString> name, QUrl url, CancellationToken cancel = {});

    // The name (else the address's last path component) with "/", "\", ":" and NUL turned
    // into "_", control characters removed, spaces and tabs trimmed; "document" when that
    // leaves nothing, "." or "..". The address's extension is appended when the name has
    // none or another one, so the desktop opens the copy as the kind of file the address
    // names ("setup.exe" at a .docx address is stored as "setup.exe.docx").
    static QString safeFileName(const std::optional<QString>& name, const QUrl& url);

    // "Document is too large to preview (<whole MiB> MB)."
    static QString tooLargeText(qint64 bytes);

    // Removes the files under `folder` last written before `now` less keepDays, and the
    // subfolders as old that are left empty.
    static void removeOldCopies(const QString& folder, const QDateTime& now);

private:
    APIClient* m_api;
    QString m_folder;
};
