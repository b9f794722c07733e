#include "WatchedPicture.h"

#include <QFile>
#include <QImage>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>

WatchedPicture::WatchedPicture()
    : m_path(m_dir.filePath(QStringLiteral("pic.png")))
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(m_path, "PNG");
    m_watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_watch >= 0)
        inotify_add_watch(m_watch, QFile::encodeName(m_path).constData(), IN_OPEN);
}

WatchedPicture::~WatchedPicture()
{
    if (m_watch >= 0)
        ::close(m_watch);
}

QString WatchedPicture::markupName() const
{
    return QStringLiteral("Eve<img src=\"%1\" width=\"160\"><b>BOLD</b><a href=\"file:///etc/passwd\">lnk</a>").arg(m_path);
}

bool WatchedPicture::wasOpened()
{
    if (m_watch < 0)
        return true; // no watch, no proof: the test cannot pass this way
    std::array<char, 4096> events{};
    bool opened = false;
    while (::read(m_watch, events.data(), events.size()) > 0)
        opened = true;
    return opened;
}
