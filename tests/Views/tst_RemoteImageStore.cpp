#include "LocalServer.h"
#include "StandInMisbehaviour.h"
#include "TestSupport.h"
#include "Views/RemoteImageProcessor.h"
#include "Views/RemoteImageStore.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QTest>

using Variant = RemoteImageRequest::Variant;
using namespace std::chrono_literals;

namespace {

// An opaque picture: red left half, blue right half.
QImage twoTone(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return image;
}

QByteArray encoded(const QImage& image, const char* format = "PNG")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

std::string str(const QByteArray& bytes) { return bytes.toStdString(); }

const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20"><rect width="40" height="20" fill="#00ff00"/></svg>)";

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

    // --- Decoding and drawing ---------------------------------------------------------------

    void layouts_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSize>("parameter");
        QTest::addColumn<QSize>("box");
        using K = Variant::Kind;
        QTest::newRow("avatar square") << QSize(1000, 500) << int(K::Avatar) << QSize(100, 100) << QSize(100, 100);
        QTest::newRow("badge square") << QSize(1000, 500) << int(K::ServiceBadge) << QSize(100, 100) << QSize(100, 100);
        QTest::newRow("thumbnail box") << QSize(1000, 500) << int(K::Thumbnail) << QSize(320, 240) << QSize(320, 240);
        QTest::newRow("artifact shrinks") << QSize(1000, 500) << int(K::Artifact) << QSize(520, 400) << QSize(520, 260);
        QTest::newRow("artifact never enlarges") << QSize(300, 200) << int(K::Artifact) << QSize(520, 400) << QSize(300, 200);
        QTest::newRow("artifact tall") << QSize(500, 2000) << int(K::Artifact) << QSize(520, 400) << QSize(100, 400);
        QTest::newRow("artifact sliver stays one pixel") << QSize(10000, 1) << int(K::Artifact) << QSize(520, 400) << QSize(520, 1);
    }
    void layouts()
    {
        QFETCH(QSize, source);
        QFETCH(int, kind);
        QFETCH(QSize, parameter);
        QFETCH(QSize, box);
        const Variant variant{Variant::Kind(kind), parameter.width(), parameter.height()};
        QCOMPARE(RemoteImageProcessor::outputLayout(source.width(), source.height(), variant).box, box);
        const auto image = RemoteImageProcessor::image(encoded(twoTone(source.width(), source.height())), variant);
        QVERIFY(image);
        QCOMPARE(image->size(), box);
    }

    void fillCropsAndFitLeavesMargins()
    {
        const QByteArray bytes = encoded(twoTone(1000, 500));
        // Fill: a centred square crop, opaque to every edge, half red and half blue.
        const auto avatar = RemoteImageProcessor::image(bytes, Variant::avatar(100));
        QVERIFY(avatar);
        QCOMPARE(qAlpha(avatar->pixel(0, 0)), 255);
        QCOMPARE(qAlpha(avatar->pixel(99, 99)), 255);
        QCOMPARE(QColor(avatar->pixel(10, 50)), QColor(Qt::red));
        QCOMPARE(QColor(avatar->pixel(90, 50)), QColor(Qt::blue));
        // Fit: the whole picture in a 100×50 band, transparent above and below.
        const auto badge = RemoteImageProcessor::image(bytes, Variant::serviceBadge(100));
        QVERIFY(badge);
        QCOMPARE(qAlpha(badge->pixel(50, 5)), 0);
        QCOMPARE(qAlpha(badge->pixel(50, 94)), 0);
        QCOMPARE(qAlpha(badge->pixel(50, 50)), 255);
        QCOMPARE(QColor(badge->pixel(2, 50)), QColor(Qt::red));
    }

    void otherFormats()
    {
        const auto jpeg = RemoteImageProcessor::image(encoded(twoTone(64, 64), "JPG"), Variant::thumbnail(32, 16));
        QVERIFY(jpeg);
        QCOMPARE(jpeg->size(), QSize(32, 16));
        const auto vector = RemoteImageProcessor::image(svg, Variant::artifact(520, 400));
        QVERIFY(vector);
        QCOMPARE(vector->size(), QSize(40, 20));
        QCOMPARE(QColor(vector->pixel(20, 10)), QColor(Qt::green));
        QVERIFY(!RemoteImageProcessor::image(QByteArray("<html>not a picture</html>"), Variant::avatar(10)));
        QVERIFY(!RemoteImageProcessor::image(QByteArray(), Variant::avatar(10)));
    }

    // --- The store --------------------------------------------------------------------------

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
};

QTEST_MAIN(TestRemoteImageStore)
#include "tst_RemoteImageStore.moc"
