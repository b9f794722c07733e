#include "Net/Http/PersistentCookieJar.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QNetworkCookie>
#include <QSaveFile>

PersistentCookieJar::PersistentCookieJar(QString filePath, QObject* parent)
    : QNetworkCookieJar(parent), m_path(std::move(filePath))
{
    load();
}

bool PersistentCookieJar::setCookiesFromUrl(const QList<QNetworkCookie>& cookies, const QUrl& url)
{
    // The base stores each cookie through insertCookie and deleteCookie: the file is
    // written once, after all of them (an expired cookie only deletes, and counts too).
    const QList<QNetworkCookie> before = allCookies();
    m_batching = true;
    m_dirty = false;
    const bool changed = QNetworkCookieJar::setCookiesFromUrl(cookies, url);
    m_batching = false;
    if (!withinLimits(allCookies())) {
        // A flood: none of it is kept, and the file stays as it was.
        setAllCookies(before);
        return false;
    }
    if (changed || m_dirty)
        save();
    return changed;
}

bool PersistentCookieJar::withinLimits(const QList<QNetworkCookie>& cookies)
{
    if (cookies.size() > maxCookies)
        return false;
    QHash<QString, int> perDomain;
    for (const QNetworkCookie& cookie : cookies) {
        QString domain = cookie.domain().toLower();
        if (domain.startsWith(QLatin1Char('.')))
            domain.remove(0, 1);
        if (++perDomain[domain] > maxCookiesPerDomain)
            return false;
    }
    return true;
}

void PersistentCookieJar::markChanged()
{
    if (m_batching)
        m_dirty = true;
    else
        save();
}

bool PersistentCookieJar::insertCookie(const QNetworkCookie& cookie)
{
    const bool changed = QNetworkCookieJar::insertCookie(cookie);
    if (changed)
        markChanged();
    return changed;
}

bool PersistentCookieJar::updateCookie(const QNetworkCookie& cookie)
{
    const bool changed = QNetworkCookieJar::updateCookie(cookie);
    if (changed)
        markChanged();
    return changed;
}

bool PersistentCookieJar::deleteCookie(const QNetworkCookie& cookie)
{
    const bool changed = QNetworkCookieJar::deleteCookie(cookie);
    if (changed)
        markChanged();
    return changed;
}

int PersistentCookieJar::deleteCookiesNamed(const QString& name)
{
    QList<QNetworkCookie> kept;
    int removed = 0;
    for (const auto& c : allCookies()) {
        if (QString::fromUtf8(c.name()) == name)
            ++removed;
        else
            kept.append(c);
    }
    if (removed) {
        setAllCookies(kept);
        save();
    }
    return removed;
}

void PersistentCookieJar::load()
{
    if (m_path.isEmpty())
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<QNetworkCookie> restored;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty())
            continue;
        for (QNetworkCookie c : QNetworkCookie::parseCookies(line)) {
            if (c.isSessionCookie() || c.expirationDate() <= now)
                continue;
            // The file keeps whole seconds: a fraction read from it would be lost by the
            // next save, and the cookie would load again as another one.
            const QDateTime expires = c.expirationDate();
            c.setExpirationDate(expires.addMSecs(-expires.time().msec()));
            restored.append(c);
        }
    }
    // A file holding a flood is not trusted: the user signs in again.
    if (withinLimits(restored))
        setAllCookies(restored);
}

void PersistentCookieJar::save() const
{
    if (m_path.isEmpty())
        return;
    const QFileInfo info(m_path);
    QDir dir = info.absoluteDir();
    if (!dir.exists()) {
        dir.mkpath(QStringLiteral("."));
        QFile::setPermissions(dir.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // Owner-only before anything is written: the file holds the session.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const auto& c : allCookies()) {
        if (c.isSessionCookie() || c.expirationDate() <= now)
            continue;
        file.write(c.toRawForm(QNetworkCookie::Full));
        file.write("\n");
    }
    if (file.commit())
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
