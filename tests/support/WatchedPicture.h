#pragma once

#include <QString>
#include <QTemporaryDir>

// A readable picture on disk that notices being opened (through the kernel's file events),
// and markup that would draw it: text from the service built around it shows whether a
// screen read that text as HTML.
class WatchedPicture {
public:
    WatchedPicture();
    ~WatchedPicture();
    WatchedPicture(const WatchedPicture&) = delete;
    WatchedPicture& operator=(const WatchedPicture&) = delete;

    QString path() const { return m_path; }
    // A name holding a picture of this file, bold text and a link to a local file:
    // `Eve<img src="…" width="160"><b>BOLD</b><a href="file:///etc/passwd">lnk</a>`.
    QString markupName() const;
    // Whether anything opened the file since the watch began (or the last call).
    bool wasOpened();

private:
    QTemporaryDir m_dir;
    QString m_path;
    int m_watch = -1;
};
