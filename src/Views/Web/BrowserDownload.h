#pragma once

#include "Views/Web/WebPageFactory.h"

#include <QObject>
#include <QString>

class QWebEngineDownloadRequest;

// One download of the browser, from the owner's choice of a file to the file shown in the
// file manager. The engine writes into a hidden file beside the chosen one, which takes the
// chosen name only once every byte arrived: a cancelled or failed download leaves nothing
// under that name (and removes what it wrote).
class BrowserDownload : public QObject {
    Q_OBJECT
public:
    // Asks where to save the request's file and starts it, or cancels it when the owner
    // chose nothing. The download deletes itself when it ends.
    static void start(QWebEngineDownloadRequest* request, const BrowserDownloadHooks& hooks);

    // The hidden file a download to `path` writes into until it is complete.
    static QString partialPath(const QString& path);
    // Shows the file selected in the desktop's file manager (its "show items" call over
    // D-Bus where one is offered), else opens its folder.
    static void reveal(const QString& path);

private:
    BrowserDownload(QWebEngineDownloadRequest* request, QString path, std::function<void(const QString&)> reveal);
    void finish();

    QWebEngineDownloadRequest* m_request;
    QString m_path;
    std::function<void(const QString&)> m_reveal;
};
