/*
 * Saves an accepted download under a temporary name and gives it the chosen name only on success.
 * start() settles the path and attaches a BrowserDownload to the request, whose finished signal
 * leads to finish(), which renames or removes the partial file and then reveals the result.
 */
#include "Views/Web/BrowserDownload.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QWebEngineDownloadRequest>

#include <cstdio>

namespace {

const QString fileManager = QStringLiteral("org.freedesktop.FileManager1");

} // namespace

void BrowserDownload::start(QWebEngineDownloadRequest* request, const BrowserDownloadHooks& hooks)
{
    const QString path = hooks.choosePath ? hooks.choosePath(request->suggestedFileName()) : QString();
    if (path.isEmpty()) {
        request->cancel();
        return;
    }
    const QFileInfo partial(partialPath(path));
    // A leftover of an earlier try would occupy the exact name that finish() later looks for.
    QFile::remove(partial.filePath());
    request->setDownloadDirectory(partial.absolutePath());
    request->setDownloadFileName(partial.fileName());
    auto reveal = hooks.reveal ? hooks.reveal : std::function<void(const QString&)>(&BrowserDownload::reveal);
    // Created before accept(), so the finished signal is already connected when writing starts.
    // The request is its parent and deletes it at the latest.
    new BrowserDownload(request, path, std::move(reveal));
    request->accept();
}

BrowserDownload::BrowserDownload(QWebEngineDownloadRequest* request, QString path,
                                 std::function<void(const QString&)> reveal)
    : QObject(request)
    , m_request(request)
    , m_path(std::move(path))
    , m_reveal(std::move(reveal))
{
    connect(request, &QWebEngineDownloadRequest::isFinishedChanged, this, &BrowserDownload::finish);
}

QString BrowserDownload::partialPath(const QString& path)
{
    const QFileInfo info(path);
    // For example, "report.pdf" becomes ".report.pdf.part" in the same folder, which keeps the
    // later rename within one directory.
    return info.dir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".part"));
}

void BrowserDownload::finish()
{
    if (!m_request->isFinished())
        return;
    const QString partial = partialPath(m_path);
    bool stored = false;
    if (m_request->state() == QWebEngineDownloadRequest::DownloadCompleted) {
        // Replaces a file the owner chose to overwrite in one step.
        stored = std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(m_path).constData()) == 0;
    }
    // Covers a cancelled or interrupted download as well as a failed rename.
    if (!stored)
        QFile::remove(partial);
    if (stored && m_reveal)
        m_reveal(m_path);
    deleteLater();
}

void BrowserDownload::reveal(const QString& path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusConnectionInterface* names = bus.isConnected() ? bus.interface() : nullptr;
    // A file manager that isn't running still counts if D-Bus can start it on demand.
    if (names && (names->isServiceRegistered(fileManager).value() || names->activatableServiceNames().value().contains(fileManager))) {
        QDBusMessage call = QDBusMessage::createMethodCall(fileManager, QStringLiteral("/org/freedesktop/FileManager1"),
                                                           fileManager, QStringLiteral("ShowItems"));
        // ShowItems takes a list of URIs and a startup id, left empty here.
        call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
        bus.asyncCall(call);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}
