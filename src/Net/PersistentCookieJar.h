#pragma once

#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QString>

// The one cookie store of the application, shared by every request and event stream.
// Cookies that carry an expiry are written to a file readable only by the owner and
// read back at the next start, so a session survives a restart; session-only
// cookies live in memory only.
class PersistentCookieJar : public QNetworkCookieJar {
    Q_OBJECT
public:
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
    void load();
    void save() const;
    // Saves now, or once at the end of the batch that is running.
    void markChanged();
    QString m_path;
    bool m_batching = false; // inside setCookiesFromUrl: one save at its end
    bool m_dirty = false;    // something changed while batching
};
