#include "LocalServer.h"
#include "Net/Http/NetworkAccess.h"
#include "Net/Http/RedirectRule.h"
#include "Services/Media/RemoteImageStore.h"
#include "StandInMisbehaviour.h"
#include "TestImages.h"
#include "TestSupport.h"

#include <QNetworkAccessManager>
#include <QTest>

#include <set>

using Variant = RemoteImageRequest::Variant;
using namespace std::chrono_literals;

namespace {

std::string str(const QByteArray& bytes) { return bytes.toStdString(); }

} // namespace

class TestRemoteImageStore : public QObject {
    Q_OBJECT

    LocalServer server;
    QNetworkAccessManager network;

    QUrl address(const QString& path) const { return QUrl(QString::fromStdString(server.baseURL()) + path); }
    size_t hits(const std::string& path) const { return server.requests("GET", path).size(); }

private Q_SLOTS:
    void initTestCase()
    {
        installMisbehavingRoutes(server);
        QVERIFY(server.start() > 0);
    }
    void init() { server.clearRequests(); }

    void concurrentCallersShareOneDownload()
    {
        server.script("GET", "/shared.png", {200, str(encoded(twoTone(64, 64))), "image/png", {}, 200ms});
        RemoteImageStore store(network);
        const RemoteImageRequest request{address(QStringLiteral("/shared.png")), Variant::avatar(32)};
        auto first = store.load(request);
        auto second = store.load(request);
        const auto a = runTask(std::move(first));
        const auto b = runTask(std::move(second));
        QVERIFY(a && b);
        QCOMPARE(a->cacheKey(), b->cacheKey()); // the very same bitmap
        QCOMPARE(hits("/shared.png"), size_t(1));
        QVERIFY(store.cached(request));
    }

    void variantsAreSeparateEntries()
    {
        server.script("GET", "/v.png", {200, str(encoded(twoTone(64, 64))), "image/png"});
        RemoteImageStore store(network);
        const QUrl url = address(QStringLiteral("/v.png"));
        QVERIFY(runTask(store.load({url, Variant::avatar(64)})));
        QVERIFY(runTask(store.load({url, Variant::avatar(16)})));
        QCOMPARE(hits("/v.png"), size_t(2));
        QCOMPARE(store.cachedCount(), 2);
        QCOMPARE(store.cached({url, Variant::avatar(16)})->size(), QSize(16, 16));
        // A cached answer needs no download.
        QVERIFY(runTask(store.load({url, Variant::avatar(64)})));
        QCOMPARE(hits("/v.png"), size_t(2));
    }

    void repliesThatAreNotPictures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("404") << 404 << "image/png" << false;
        QTest::newRow("500") << 500 << "image/png" << false;
        QTest::newRow("html") << 200 << "text/html" << false;
        QTest::newRow("json") << 200 << "application/json" << false;
        QTest::newRow("capitalised image type") << 200 << "Image/PNG" << true;
        QTest::newRow("octet stream") << 200 << "application/octet-stream" << true;
        QTest::newRow("binary octet stream") << 200 << "binary/octet-stream" << true;
        QTest::newRow("no type") << 200 << "" << true;
    }
    void repliesThatAreNotPictures()
    {
        QFETCH(int, status);
        QFETCH(QString, type);
        QFETCH(bool, accepted);
        server.script("GET", "/r.png", {status, str(encoded(twoTone(8, 8))), type.toStdString()});
        RemoteImageStore store(network);
        const RemoteImageRequest request{address(QStringLiteral("/r.png")), Variant::avatar(8)};
        QCOMPARE(bool(runTask(store.load(request))), accepted);
        if (!accepted) {
            // Nothing was cached: the next request tries again.
            QVERIFY(!store.cached(request));
            QVERIFY(!runTask(store.load(request)));
            QCOMPARE(hits("/r.png"), size_t(2));
        }
    }

    // A picture that never ends gives no image, and is not held in memory meanwhile, not
    // even while the window is busy (the peak is noted and generously bounded); nothing
    // is cached.
    void bodyPastTheCap_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("chunked without end") << "/misbehave/endless?type=image/png";
        QTest::newRow("Content-Length of 16 GiB") << "/misbehave/huge";
    }
    void bodyPastTheCap()
    {
        QFETCH(QString, path);
        RemoteImageStore store(network);
        const RemoteImageRequest request{address(path), Variant::avatar(8)};
        const PeakMemory peak;
        const BusyMainThread busy([this] { return !server.requests().empty(); }, 500ms);
        QVERIFY(!runTask(store.load(request)));
        QVERIFY(peak.note() < PeakMemory::cappedReadBoundKiB);
        QVERIFY(!store.cached(request));
    }

    void sizeCap()
    {
        // A picture padded with trailing bytes to exactly the cap still decodes; one byte more is refused.
        QByteArray exact = encoded(twoTone(8, 8));
        exact.append(QByteArray(RemoteImageStore::maxDownloadBytes - exact.size(), '\0'));
        QCOMPARE(exact.size(), RemoteImageStore::maxDownloadBytes);
        server.script("GET", "/exact.png", {200, str(exact), "image/png"});
        server.script("GET", "/over.png", {200, str(exact + QByteArray(1, '\0')), "image/png"});
        RemoteImageStore store(network);
        QVERIFY(runTask(store.load({address(QStringLiteral("/exact.png")), Variant::avatar(8)})));
        QVERIFY(!runTask(store.load({address(QStringLiteral("/over.png")), Variant::avatar(8)})));
    }

    void onlyWebAddressesAreFetched()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("local.png"));
        QVERIFY(twoTone(8, 8).save(path));
        RemoteImageStore store(network);
        QVERIFY(!runTask(store.load({QUrl::fromLocalFile(path), Variant::avatar(8)})));
        QVERIFY(!runTask(store.load({QUrl(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(encoded(twoTone(2, 2)).toBase64())),
                                     Variant::avatar(8)})));
    }

    void emptyingTheCacheDownloadsAgain()
    {
        server.script("GET", "/p.png", {200, str(encoded(twoTone(8, 8))), "image/png"});
        RemoteImageStore store(network);
        const RemoteImageRequest request{address(QStringLiteral("/p.png")), Variant::avatar(8)};
        QVERIFY(runTask(store.load(request)));
        store.removeAll();
        QVERIFY(!store.cached(request));
        QVERIFY(runTask(store.load(request)));
        QCOMPARE(hits("/p.png"), size_t(2));
    }

    void limitsEvictTheLeastRecentlyUsed()
    {
        server.script("GET", "/l.png", {200, str(encoded(twoTone(8, 8))), "image/png"});
        const QUrl url = address(QStringLiteral("/l.png"));
        // Count limit of two: touching the first keeps it, the second goes.
        RemoteImageStore byCount(network, 2);
        QVERIFY(runTask(byCount.load({url, Variant::avatar(1)})));
        QVERIFY(runTask(byCount.load({url, Variant::avatar(2)})));
        QVERIFY(byCount.cached({url, Variant::avatar(1)}));
        QVERIFY(runTask(byCount.load({url, Variant::avatar(3)})));
        QCOMPARE(byCount.cachedCount(), 2);
        QVERIFY(byCount.cached({url, Variant::avatar(1)}));
        QVERIFY(!byCount.cached({url, Variant::avatar(2)}));
        // Cost limit of 100 raster bytes: a 4×4 (64 bytes) and a 3×3 (36) fit, a 2×2 more pushes out the 4×4.
        RemoteImageStore byCost(network, 240, 100);
        QVERIFY(runTask(byCost.load({url, Variant::avatar(4)})));
        QVERIFY(runTask(byCost.load({url, Variant::avatar(3)})));
        QCOMPARE(byCost.cachedCost(), qint64(100));
        QVERIFY(runTask(byCost.load({url, Variant::avatar(2)})));
        QVERIFY(!byCost.cached({url, Variant::avatar(4)}));
        QCOMPARE(byCost.cachedCost(), qint64(36 + 16));
    }

    // A picture follows redirects to other web addresses (another origin included), a few
    // at most, and to nothing else; on the application's network access.
    void redirectsOfPictures_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("to another origin") << "http://127.0.0.1:OTHER/moved.png" << true;
        QTest::newRow("to a local file") << "file:///etc/hostname" << false;
        QTest::newRow("to another scheme") << "ftp://127.0.0.1:OTHER/moved.png" << false;
        QTest::newRow("without end") << "/hop/0" << false;
    }
    void redirectsOfPictures()
    {
        QFETCH(QString, location);
        QFETCH(bool, loaded);
        LocalServer elsewhere;
        QVERIFY(elsewhere.start() > 0);
        elsewhere.script("GET", "/moved.png", {200, str(encoded(twoTone(16, 16))), "image/png"});
        location.replace(QStringLiteral("OTHER"), QString::number(elsewhere.port()));
        server.script("GET", "/redirected.png", {302, "", "text/plain", {{"Location", location.toStdString()}, {"Connection", "close"}}});
        server.route("GET", "/hop/([0-9]+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "/hop/" + std::to_string(std::stoi(req.path.substr(5)) + 1));
            res.set_header("Connection", "close");
            res.set_content("", "text/plain");
        });
        NetworkAccess access;
        RemoteImageStore store(access);
        const auto image = runTask(store.load({address(QStringLiteral("/redirected.png")), Variant::avatar(16)}));
        QCOMPARE(image.has_value(), loaded);
        QCOMPARE(elsewhere.requests().size(), size_t(loaded ? 1 : 0));
        std::set<std::string> hops;
        for (const RecordedRequest& request : server.requests())
            if (request.path.rfind("/hop/", 0) == 0)
                hops.insert(request.path);
        QVERIFY2(int(hops.size()) <= RedirectRule::maxHops, std::to_string(hops.size()).c_str());
    }
};

QTEST_MAIN(TestRemoteImageStore)
#include "tst_RemoteImageStore.moc"
