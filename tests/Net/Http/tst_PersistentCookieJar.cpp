#include "Net/Http/PersistentCookieJar.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// The cookies one reply of `host` sets: `count` of them, named from `first` on.
QList<QNetworkCookie> reply(int first, int count)
{
    QList<QNetworkCookie> cookies;
    for (int i = first; i < first + count; ++i) {
        QNetworkCookie cookie(QByteArray("c") + QByteArray::number(i), "v");
        cookie.setPath(QStringLiteral("/"));
        cookie.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(1));
        cookies.append(cookie);
    }
    return cookies;
}

QUrl hostURL(int host)
{
    return QUrl(QStringLiteral("https://host%1.example/").arg(host));
}

} // namespace

// Every request looks the jar up, at a cost that grows with the square of the cookies that
// match it (3,000 cookies: 0.3 s on the main thread, per request and per stream attempt):
// a flood of cookies is refused as a whole, however it comes.
class TestPersistentCookieJar : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString file() const { return dir.filePath(QStringLiteral("cookies")); }

private Q_SLOTS:
    void init() { QFile::remove(file()); }

    // Replies of 90 cookies each, named apart, from `hosts` hosts in turn.
    void floodsAcrossRepliesAreRefused_data()
    {
        QTest::addColumn<int>("hosts");
        QTest::addColumn<int>("replies");
        QTest::addColumn<int>("kept");
        QTest::newRow("one reply") << 1 << 1 << 90;
        QTest::newRow("a second reply from the same host") << 1 << 2 << 90;
        QTest::newRow("eleven hosts") << 11 << 11 << 990;
        QTest::newRow("a twelfth host") << 12 << 12 << 990;
    }
    void floodsAcrossRepliesAreRefused()
    {
        QFETCH(int, hosts);
        QFETCH(int, replies);
        QFETCH(int, kept);
        PersistentCookieJar jar(file());
        for (int i = 0; i < replies; ++i) {
            const bool fits = i * 90 + 90 <= kept;
            QCOMPARE(jar.setCookiesFromUrl(reply(i * 90, 90), hostURL(i % hosts)), fits);
        }
        QCOMPARE(int(jar.cookies().size()), kept);
        // What the file keeps is what the jar kept.
        QCOMPARE(int(PersistentCookieJar(file()).cookies().size()), kept);
        // A full jar still takes a new value of a cookie it holds (a renewed session).
        QList<QNetworkCookie> renewed = reply(0, 1);
        renewed.first().setValue("renewed");
        QVERIFY(jar.setCookiesFromUrl(renewed, hostURL(0)));
        const QList<QNetworkCookie> sent = jar.cookiesForUrl(hostURL(0));
        QVERIFY(std::any_of(sent.cbegin(), sent.cend(), [](const QNetworkCookie& c) {
            return c.name() == "c0" && c.value() == "renewed";
        }));
    }

    // A cookie file that holds a flood (written before the limits held) is not read.
    void aFloodedFileIsNotRead()
    {
        QFile out(file());
        QVERIFY(out.open(QIODevice::WriteOnly));
        for (const QNetworkCookie& cookie : reply(0, 3000)) {
            QNetworkCookie stored = cookie;
            stored.setDomain(QStringLiteral("host0.example"));
            out.write(stored.toRawForm() + "\n");
        }
        out.close();
        PersistentCookieJar jar(file());
        QVERIFY(jar.cookies().isEmpty());
    }

    // Whatever the file holds, what loads from it is saved and loads again the same; an
    // expiry written with a fraction of a second once loaded as a later one than the save
    // kept.
    void whatLoadsIsWhatTheNextLoadFinds()
    {
        QFile out(file());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("qx-v2-session=s3cr3t; HttpOnly; expires=Fri, 01-Jan-2100 00:00:00.1; domain=a.test; path=/\n");
        out.close();
        QList<QNetworkCookie> loaded;
        {
            PersistentCookieJar jar(file());
            loaded = jar.cookies();
            QCOMPARE(loaded.size(), 1);
            // Any change writes the file again.
            QNetworkCookie probe("probe", "1");
            probe.setDomain(QStringLiteral("b.test"));
            probe.setPath(QStringLiteral("/"));
            probe.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(1));
            QVERIFY(jar.insertCookie(probe));
            QVERIFY(jar.deleteCookie(probe));
        }
        QCOMPARE(PersistentCookieJar(file()).cookies(), loaded);
    }
};

QTEST_GUILESS_MAIN(TestPersistentCookieJar)
#include "tst_PersistentCookieJar.moc"
