#include "Services/Artifacts/DocumentCache.h"

#include "Models/Artifacts/DocumentClass.h"
#include "Net/Http/Background.h"
#include "Services/Artifacts/DocumentLoader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

namespace {

// The folders pruned in this run; each once, whoever uses it first.
bool firstUse(const QString& folder)
{
    static QMutex mutex;
    static QSet<QString> seen;
    const QMutexLocker lock(&mutex);
    if (seen.contains(folder))
        return false;
    seen.insert(folder);
    return true;
}

} // namespace

DocumentCache::DocumentCache(APIClient& api, QString folder)
    : m_api(&api)
    , m_folder(folder.isEmpty() ? defaultFolder() : std::move(folder))
{
}

QString DocumentCache::defaultFolder()
{
    static const QString folder = [] {
        QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        if (base.isEmpty())
            base = QDir::tempPath();
        return QDir(base).filePath(QStringLiteral("DocumentRouter"));
    }();
    return folder;
}

QString DocumentCache::tooLargeText(qint64 bytes)
{
    return QStringLiteral("Document is too large to preview (%1 MB).").arg(bytes / (1024 * 1024));
}

QString DocumentCache::safeFileName(const std::optional<QString>& name, const QUrl& url)
{
    const QString source = name && !name->isEmpty() ? *name : url.fileName(QUrl::FullyDecoded);
    QString out;
    out.reserve(source.size());
    for (const QChar c : source) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QChar(0))
            out.append(QLatin1Char('_'));
        else if (c.category() != QChar::Other_Control)
            out.append(c);
    }
    qsizetype start = 0;
    qsizetype end = out.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(out.at(start)))
        ++start;
    while (end > start && blank(out.at(end - 1)))
        --end;
    out = out.mid(start, end - start);
    if (out.isEmpty() || out == QLatin1String(".") || out == QLatin1String(".."))
        out = QStringLiteral("document");
    const QString addressExtension = DocumentClass::extension(url.path());
    if (!addressExtension.isEmpty()
        && DocumentClass::extension(out).compare(addressExtension, Qt::CaseInsensitive) != 0)
        out += QLatin1Char('.') + addressExtension;
    return out;
}

void DocumentCache::removeOldCopies(const QString& folder, const QDateTime& now)
{
    const QDateTime cutoff = now.addDays(-keepDays);
    QStringList oldFolders;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.lastModified() >= cutoff)
            continue;
        if (info.isDir() && !info.isSymLink())
            oldFolders.append(info.filePath());
        else
            QFile::remove(info.filePath());
    }
    // Deepest first; a folder that still holds a newer copy stays.
    std::sort(oldFolders.begin(), oldFolders.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& path : std::as_const(oldFolders))
        QDir().rmdir(path);
}

QCoro::Task<QString> DocumentCache::fetch(std::optional<QString> name, QUrl url, CancellationToken cancel)
{
    const QString folder = m_folder;
    if (firstUse(folder)) {
        QDir().mkpath(folder);
        // Made before it is awaited: no temporary with captures lives in the await itself.
        auto pruning = runInBackground([folder] { removeOldCopies(folder, QDateTime::currentDateTimeUtc()); });
        co_await pruning;
    }
    const QByteArray hash =
        QCryptographicHash::hash(url.toString(QUrl::FullyEncoded).toUtf8(), QCryptographicHash::Sha256).toHex();
    const QString subfolder = QDir(folder).filePath(QString::fromLatin1(hash.left(32)));
    if (!QDir().mkpath(subfolder))
        throw APIError::transport(DocumentLoader::writeFailedText);
    const QString path = QDir(subfolder).filePath(safeFileName(name, url));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw APIError::transport(DocumentLoader::writeFailedText);
    DocumentLoader loader(*m_api);
    auto downloading = loader.downloadInto(url, file, cancel, limitBytes, &DocumentCache::tooLargeText);
    co_await downloading;
    if (!file.commit())
        throw APIError::transport(DocumentLoader::writeFailedText);
    co_return path;
}
