#include "ViewModels/Media/SiteFaviconSource.h"

#include <QTest>
#include <QUrlQuery>

#include <cmath>

namespace {

const QUrl iconService(QStringLiteral("https://icons.example.net/s2/favicons?old=1#top"));

} // namespace

class TestSiteFaviconSource : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hostFromAddress_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<std::optional<QString>>("host");
        const auto host = [](const char* h) { return std::optional<QString>(QString::fromUtf8(h)); };
        QTest::newRow("capitals and www") << QUrl(QStringLiteral("https://WWW.Example.COM/a?b=c")) << host("example.com");
        QTest::newRow("two www keep the second") << QUrl(QStringLiteral("https://www.www.example.com"))
                                                 << host("www.example.com");
        QTest::newRow("exactly www.") << QUrl(QStringLiteral("https://www.")) << std::optional<QString>();
        QTest::newRow("www without its dot stays") << QUrl(QStringLiteral("https://wwwexample.com"))
                                                   << host("wwwexample.com");
        QTest::newRow("port dropped") << QUrl(QStringLiteral("http://example.com:8080/x")) << host("example.com");
        QTest::newRow("mail link") << QUrl(QStringLiteral("mailto:someone@example.com")) << std::optional<QString>();
        QTest::newRow("relative path") << QUrl(QStringLiteral("/docs/page")) << std::optional<QString>();
        QTest::newRow("no address") << QUrl() << std::optional<QString>();
    }
    void hostFromAddress()
    {
        QFETCH(QUrl, url);
        QFETCH(std::optional<QString>, host);
        QCOMPARE(SiteFaviconSource::hostFrom(url), host);
    }

    // The host lands in the "domain" item only, as a host: nothing it carries can reach
    // the path, add query items or change "sz".
    void iconAddress_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("domain"); // empty: no address
        QTest::newRow("plain") << QStringLiteral("example.com") << QStringLiteral("example.com");
        QTest::newRow("capitals") << QStringLiteral("Example.COM") << QStringLiteral("example.com");
        QTest::newRow("port") << QStringLiteral("example.com:8080") << QStringLiteral("example.com");
        QTest::newRow("path") << QStringLiteral("example.com/favicon.ico") << QStringLiteral("example.com");
        QTest::newRow("path climbing up") << QStringLiteral("example.com/../../admin") << QStringLiteral("example.com");
        QTest::newRow("query") << QStringLiteral("example.com?sz=512") << QStringLiteral("example.com");
        QTest::newRow("fragment") << QStringLiteral("example.com#sz=512") << QStringLiteral("example.com");
        QTest::newRow("whole address") << QStringLiteral("https://user:secret@example.com:8443/p?q=1#f")
                                       << QStringLiteral("example.com");
        QTest::newRow("other scheme") << QStringLiteral("ftp://files.example.com") << QStringLiteral("files.example.com");
        QTest::newRow("trailing dot") << QStringLiteral("example.com.") << QStringLiteral("example.com");
        QTest::newRow("underscore label") << QStringLiteral("_dmarc.example.com") << QStringLiteral("_dmarc.example.com");
        QTest::newRow("IDN to ASCII") << QStringLiteral("bücher.de") << QStringLiteral("xn--bcher-kva.de");
        QTest::newRow("IDN, Japanese") << QStringLiteral("例え.jp") << QStringLiteral("xn--r8jz45g.jp");
        QTest::newRow("IPv4") << QStringLiteral("192.0.2.7") << QStringLiteral("192.0.2.7");
        QTest::newRow("IPv6") << QStringLiteral("[2001:db8::1]") << QStringLiteral("2001:db8::1");
        QTest::newRow("ampersand item") << QStringLiteral("example.com&sz=512") << QString();
        QTest::newRow("encoded ampersand") << QStringLiteral("example.com%26sz%3D512") << QString();
        QTest::newRow("encoded slash") << QStringLiteral("example.com%2Fadmin") << QString();
        QTest::newRow("blank inside") << QStringLiteral("exa mple.com") << QString();
        QTest::newRow("line break and header") << QStringLiteral("example.com\r\nX-Evil: 1") << QString();
        QTest::newRow("script scheme") << QStringLiteral("javascript:alert(1)") << QString();
        QTest::newRow("label starting with a hyphen") << QStringLiteral("-bad.example.com") << QString();
        QTest::newRow("empty label") << QStringLiteral("a..example.com") << QString();
        QTest::newRow("label of 64 characters") << QString(64, u'a') + QStringLiteral(".com") << QString();
        QTest::newRow("quote") << QStringLiteral("exa\"mple.com") << QString();
        QTest::newRow("user only") << QStringLiteral("user@") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void iconAddress()
    {
        QFETCH(QString, host);
        QFETCH(QString, domain);
        const auto url = SiteFaviconSource::iconURL(host, iconService);
        QCOMPARE(url.has_value(), !domain.isEmpty());
        if (!url)
            return;
        QCOMPARE(url->scheme(), QStringLiteral("https"));
        QCOMPARE(url->host(), QStringLiteral("icons.example.net"));
        QCOMPARE(url->path(), QStringLiteral("/s2/favicons"));
        QVERIFY(!url->hasFragment());
        const QUrlQuery query(*url);
        const auto items = query.queryItems(QUrl::FullyDecoded);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0), qMakePair(QStringLiteral("sz"), QStringLiteral("32")));
        QCOMPARE(items.at(1), qMakePair(QStringLiteral("domain"), domain));
    }

    void serviceAddressMustBeWeb_data()
    {
        QTest::addColumn<QUrl>("service");
        QTest::addColumn<bool>("usable");
        QTest::newRow("https") << QUrl(QStringLiteral("https://icons.example.net/favicons")) << true;
        QTest::newRow("http loopback with port") << QUrl(QStringLiteral("http://127.0.0.1:8787/favicons")) << true;
        QTest::newRow("file") << QUrl(QStringLiteral("file:///etc/passwd")) << false;
        QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://icons.example.net/")) << false;
        QTest::newRow("no host") << QUrl(QStringLiteral("https:///favicons")) << false;
        QTest::newRow("empty") << QUrl() << false;
    }
    void serviceAddressMustBeWeb()
    {
        QFETCH(QUrl, service);
        QFETCH(bool, usable);
        QCOMPARE(SiteFaviconSource::iconURL(QStringLiteral("example.com"), service).has_value(), usable);
    }

    void builtInServiceAddressIsUsable()
    {
        QVERIFY(SiteFaviconSource::iconURL(QStringLiteral("example.com")).has_value());
    }

    void sidePixels_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("pixels");
        QTest::newRow("16 at 2x") << 16.0 << 2.0 << 32;
        QTest::newRow("16 at 1x") << 16.0 << 1.0 << 16;
        QTest::newRow("fraction rounds up") << 16.2 << 1.0 << 17;
        QTest::newRow("13 at 1.5x") << 13.0 << 1.5 << 20;
        QTest::newRow("size 0 still 1 pixel") << 0.0 << 2.0 << 1;
        QTest::newRow("negative size") << -4.0 << 2.0 << 1;
        QTest::newRow("scale below 1 counts as 1") << 16.0 << 0.5 << 16;
        QTest::newRow("scale not a number") << 16.0 << std::nan("") << 16;
        QTest::newRow("huge size is bounded") << 1.0e9 << 2.0 << 4096;
    }
    void sidePixels()
    {
        QFETCH(double, size);
        QFETCH(double, scale);
        QFETCH(int, pixels);
        QCOMPARE(SiteFaviconSource::sidePixels(size, scale), pixels);
    }

    void cacheKeyNamesSizeAndAddress()
    {
        const QUrl url(QStringLiteral("https://icons.example.net/f?sz=32&domain=example.com"));
        QCOMPARE(SiteFaviconSource::cacheKey(26, url),
                 QStringLiteral("badge-26|https://icons.example.net/f?sz=32&domain=example.com"));
    }
};

QTEST_GUILESS_MAIN(TestSiteFaviconSource)
#include "tst_SiteFaviconSource.moc"
