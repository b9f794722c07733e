// The stored cookie file: whatever a file holds, the cookies that load from it are saved
// and load again unchanged.
#include "FuzzInput.h"
#include "Net/Http/PersistentCookieJar.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using FuzzInput::require;

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    require(file.write(bytes) == bytes.size());
}

// The cookies that are still to be kept now (one may expire between two loads).
QList<QNetworkCookie> live(const QList<QNetworkCookie>& cookies)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<QNetworkCookie> out;
    for (const auto& c : cookies)
        if (c.expirationDate() > now)
            out.append(c);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // In memory where the system offers it: the jar syncs every save to the disk, which
    // would otherwise take most of the run.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/orvane-fuzz-XXXXXX")
                                                                        : QDir::tempPath() + QStringLiteral("/orvane-fuzz-XXXXXX"));
    require(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("cookies"));
    write(path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

    QList<QNetworkCookie> loaded;
    {
        PersistentCookieJar jar(path);
        loaded = jar.cookies();
        for (const auto& c : loaded)
            require(!c.isSessionCookie());
        // A change writes the file: add one cookie and take it away again.
        QNetworkCookie probe("fuzz-probe", "1");
        probe.setDomain(QStringLiteral("probe.test"));
        probe.setPath(QStringLiteral("/"));
        probe.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(1));
        for (const auto& c : loaded)
            if (c.hasSameIdentifier(probe))
                return 0;
        require(jar.insertCookie(probe));
        require(jar.deleteCookie(probe));
        require(jar.cookies() == loaded);
    }
    const PersistentCookieJar reloaded(path);
    require(live(reloaded.cookies()) == live(loaded));
    return 0;
}
