#pragma once

#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QString>

// The one cookie store of the application, shared by every request and event stream.
// Cookies that carry an expiry are written to a file readable only by the owner and
// read back at the next start, so a session survives a restart; session-only
// cookies live in memory only.
//
// The jar holds at most maxCookiesPerDomain cookies of one domain and maxCookies in all:
// the cookies a reply sets are refused as a whole when keeping them would pass either
// limit, and a cookie file past them is not read. (Every request looks the jar up, at a
// cost that grows with the square of the cookies that match its address.)
class PersistentCookieJar : public QNetworkCookieJar {
    Q_OBJECT
public:
    // No more than the head of one reply can carry (see ReplyBody::maxHeaderFields).
    static constexpr int maxCookiesPerDomain = 100;
    static constexpr int maxCookies = 1000;

    explicit PersistentCookieJar(QString filePath, QObject* parent = nullptr);

    bool setCookiesFromUrl(const QList<QNetworkCookie>& cookies, const QUrl& url) override;
    bool insertCookie(const QNetworkCookie& cookie) override;
    bool updateCookie(const QNetworkCookie& cookie) override;
    bool deleteCookie(const QNetworkCookie& cookie) override;

    QList<QNetworkCookie> cookies() const { return allCookies(); }
    // Removes every cookie with this name; writes the file. Works offline.
    int deleteCookiesNamed(const QString& name);

    const QString& filePath() const { return m_path; }

private:
    static bool withinLimits(const QList<QNetworkCookie>& cookies);
    void load();
    void save() const;
    // Saves now, or once at the end of the batch that is running.
    void markChanged();
    QString m_path;
    bool m_batching = false; // inside setCookiesFromUrl: one save at its end
    bool m_dirty = false;    // something changed while batching
};
