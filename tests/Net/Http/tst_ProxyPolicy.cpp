#include "Net/Http/APIClient.h"
#include "Net/Stream/CurlMulti.h"
#include "Net/Stream/HTTPStream.h"
#include "Net/Http/PersistentCookieJar.h"
#include "Net/Http/ProxyPolicy.h"
#include "Net/Http/Reachability.h"
#include "RecordingListener.h"
#include "TestSupport.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QTest>

namespace {

// Every variable either stack could read a proxy from.
const char* const proxyVariables[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "ALL_PROXY",
                                      "all_proxy", "no_proxy", "NO_PROXY"};

// Sets "name=value" pairs after clearing every proxy variable.
void setEnvironment(const QStringList& assignments)
{
    for (const char* name : proxyVariables)
        qunsetenv(name);
    for (const QString& assignment : assignments) {
        const qsizetype equals = assignment.indexOf(QLatin1Char('='));
        qputenv(assignment.left(equals).toLatin1().constData(), assignment.mid(equals + 1).toUtf8());
    }
}

// How a stream ended, once it has.
struct Ended {
    std::optional<HTTPStream::Ending> ending;
    void attach(HTTPStream& stream)
    {
        QObject::connect(&stream, &HTTPStream::finished, &stream, [this](HTTPStream::Ending e) { ending = e; });
    }
};

} // namespace

// Both network stacks take one proxy decision for an address: what the environment says,
// where the application keeps the system's configuration, never for loopback.
class TestProxyPolicy : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // No desktop's own settings either: they play no part in the decision.
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
            qunsetenv(name);
        // The system's settings instead of the test programs' loopback-only factory.
        QNetworkProxyFactory::setUseSystemConfiguration(true);
    }
    void cleanupTestCase() { setEnvironment({}); }

    // Deciding for an outside address starts nothing: the desktop's proxy library (which, on
    // a thread of its own, reads the services database and may look names up to find a
    // proxy) is not asked. Runs first, before the other cases start any thread.
    void decidingStartsNoThread()
    {
        setEnvironment({});
        const auto threads = [] { return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); };
        const qsizetype before = threads();
        for (const char* address : {"https://pictures.example/a.png", "http://svc.example/", "https://10.1.2.3/"})
            QCOMPARE(ProxyPolicy::proxyFor(QUrl(QString::fromLatin1(address))).type(), QNetworkProxy::NoProxy);
        QVERIFY(threads() <= before);
    }

    // The decision for both stacks, by table: the proxy libcurl is told, and the one Qt's
    // network access uses, are one.
    void decision_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("proxy"); // as libcurl is told; empty: direct
        const QString proxy = QStringLiteral("http://proxy.example:3128");
        QTest::newRow("nothing set") << QStringList{} << "https://svc.example/" << QByteArray();
        QTest::newRow("http_proxy, http service") << QStringList{"http_proxy=" + proxy} << "http://svc.example/" << QByteArray("http://proxy.example:3128");
        QTest::newRow("http_proxy, https service") << QStringList{"http_proxy=" + proxy} << "https://svc.example/" << QByteArray("http://proxy.example:3128");
        QTest::newRow("https_proxy, https service") << QStringList{"https_proxy=http://tls.example:8080"} << "https://svc.example/" << QByteArray("http://tls.example:8080");
        QTest::newRow("ALL_PROXY only") << QStringList{"ALL_PROXY=" + proxy} << "https://svc.example/" << QByteArray();
        QTest::newRow("no_proxy names the host") << QStringList{"http_proxy=" + proxy, "no_proxy=svc.example"} << "https://svc.example/" << QByteArray();
        QTest::newRow("loopback service") << QStringList{"http_proxy=" + proxy} << "http://127.0.0.1:8080/" << QByteArray();
        QTest::newRow("localhost service") << QStringList{"http_proxy=" + proxy} << "http://localhost:8080/" << QByteArray();
        QTest::newRow("IPv6 loopback service") << QStringList{"http_proxy=" + proxy} << "http://[::1]:8080/" << QByteArray();
        QTest::newRow("upper case") << QStringList{"HTTPS_PROXY=http://tls.example:8080"} << "https://svc.example/" << QByteArray("http://tls.example:8080");
        QTest::newRow("without a scheme, the HTTP port") << QStringList{"http_proxy=proxy.example"} << "http://svc.example/" << QByteArray("http://proxy.example:8080");
        QTest::newRow("SOCKS 5") << QStringList{"https_proxy=socks5://sock.example"} << "https://svc.example/" << QByteArray("socks5h://sock.example:1080");
        QTest::newRow("no_proxy covers the names below") << QStringList{"http_proxy=" + proxy, "no_proxy=other.example, .example"} << "https://svc.example/" << QByteArray();
        QTest::newRow("no_proxy: not a name that merely ends alike") << QStringList{"http_proxy=" + proxy, "no_proxy=vc.example"} << "https://svc.example/" << QByteArray("http://proxy.example:3128");
        QTest::newRow("no_proxy star") << QStringList{"http_proxy=" + proxy, "NO_PROXY=*"} << "https://svc.example/" << QByteArray();
        QTest::newRow("a proxy that does not read") << QStringList{"http_proxy=ftp://proxy.example:21"} << "https://svc.example/" << QByteArray();
        QTest::newRow("loopback, all of them set") << QStringList{"http_proxy=" + proxy, "https_proxy=" + proxy, "ALL_PROXY=" + proxy} << "https://127.0.0.1/" << QByteArray();
    }
    void decision()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, address);
        QFETCH(QByteArray, proxy);
        setEnvironment(environment);
        const QUrl url(address);
        const ProxyPolicy::CurlSettings curl = ProxyPolicy::curlSettings(ProxyPolicy::proxyFor(url));
        QCOMPARE(curl.proxy, proxy);
        QCOMPARE(curl.noProxy, proxy.isEmpty() ? QByteArray("*") : QByteArray());
        // Qt's side: the network access's own factory.
        APIClient client(url, QString());
        const QList<QNetworkProxy> qt = client.network().proxyFactory()->queryProxy(QNetworkProxyQuery(url));
        QCOMPARE(qt.size(), 1);
        QCOMPARE(ProxyPolicy::curlSettings(qt.first()), curl);
    }

    // End to end, against a proxy that records what reaches it: both stacks go through it
    // or neither does, and a loopback service's session cookie never reaches it.
    void bothStacksAgree_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("service"); // "loopback": the stand-in
        QTest::addColumn<int>("proxied");     // requests that reach the proxy, of both stacks
        QTest::newRow("http_proxy, loopback service") << "http_proxy" << "loopback" << 0;
        QTest::newRow("http_proxy, https service") << "http_proxy" << "https://orvane-service.invalid:8443" << 2;
        QTest::newRow("ALL_PROXY, http service") << "ALL_PROXY" << "http://orvane-service.invalid:8080" << 0;
    }
    void bothStacksAgree()
    {
        QFETCH(QString, variable);
        QFETCH(QString, service);
        QFETCH(int, proxied);
        LoopbackFixture f;
        RecordingListener proxy;
        setEnvironment({variable + QStringLiteral("=http://127.0.0.1:%1").arg(proxy.port())});
        const bool loopback = service == QLatin1String("loopback");
        const QUrl base = loopback ? f.baseURL() : QUrl(service);
        const std::string path = "/api/v2/custom-agents/a1/chat/stream";
        f.server.script("GET", "/api/v2/auth/me", {200, "{}"});
        f.server.script("GET", path, {200, "event: ready\n\n", "text/event-stream"});

        APIClient client(base, f.cookieFile());
        Reachability online(true);
        client.setReachability(online);
        QNetworkCookie session("qx-v2-session", "s3cr3t");
        session.setPath(QStringLiteral("/"));
        client.cookieJar().setCookiesFromUrl({session}, base);

        (void)failureOf(client.getRaw(QStringLiteral("api/v2/auth/me")));
        CurlMulti multi;
        HTTPStream stream(multi);
        stream.setCookieJar(&client.cookieJar());
        Ended ended;
        ended.attach(stream);
        QVERIFY(stream.start(*client.makeURL(QString::fromStdString(path)), {{"Accept", "text/event-stream"}}));
        QTRY_VERIFY_WITH_TIMEOUT(ended.ending.has_value(), 20000);

        QTRY_COMPARE(int(proxy.heads().size()), proxied);
        QCOMPARE(proxy.connections(), proxied);
        for (const QByteArray& head : proxy.heads())
            QVERIFY2(!head.contains("s3cr3t"), head.constData());
        if (loopback) {
            QCOMPARE(*ended.ending, HTTPStream::Ending::Complete);
            const auto sent = f.server.requests("GET", path);
            QCOMPARE(sent.size(), size_t(1));
            QVERIFY(sent.front().header("Cookie").find("s3cr3t") != std::string::npos);
            QCOMPARE(f.server.requests("GET", "/api/v2/auth/me").size(), size_t(1));
        } else if (proxied > 0) {
            const QByteArray tunnel = "CONNECT " + base.host().toLatin1() + ':' + QByteArray::number(base.port());
            for (const QByteArray& line : proxy.requestLines())
                QVERIFY2(line.startsWith(tunnel), line.constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestProxyPolicy)
#include "tst_ProxyPolicy.moc"
