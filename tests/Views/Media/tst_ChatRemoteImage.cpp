/*
 * Checks an image widget in two ways: pure size arithmetic on a made-up address, and real loads
 * through a RemoteImageStore from a loopback server. The server is scripted once with one large
 * picture and one 404, and its request log is emptied before each test function, so a hit count
 * covers that test alone. Every loading test builds its own store, so nothing cached by one test
 * can serve another.
 */
#include "PngBytes.h"
#include "TestSupport.h"

#include "Services/Media/RemoteImageStore.h"
#include "Views/Media/ChatRemoteImage.h"

#include <QApplication>
#include <QNetworkAccessManager>
#include <QTest>

// An image artifact from its address: bounded by 520 points of width and its height cap,
// a placeholder until it arrives, the "photo" mark when it cannot be had.
class tst_ChatRemoteImage : public QObject {
    Q_OBJECT

    LocalServer server;
    QNetworkAccessManager network;

    QUrl address(const QString& path) const { return QUrl(QString::fromStdString(server.baseURL()) + path); }
    size_t hits(const std::string& path) const { return server.requests("GET", path).size(); }

private Q_SLOTS:
    void initTestCase()
    {
        server.script("GET", "/big.png", {200, pngBytes(Qt::blue, QSize(2000, 1000)).toStdString(), "image/png"});
        server.script("GET", "/gone.png", {404, "{}", "application/json"});
        QVERIFY(server.start() > 0);
    }
    void init() { server.clearRequests(); }

    void requestBounds_data()
    {
        QTest::addColumn<qreal>("maxHeight");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QString>("component");
        // Points times scale gives the pixel box in the key: 520 * 2 = 1040 wide, 220 * 2 = 440
        // high.
        QTest::newRow("card on a 2x display") << 220.0 << 2.0 << "artifact-1040x440";
        QTest::newRow("preview at 1x") << 520.0 << 1.0 << "artifact-520x520";
    }
    void requestBounds()
    {
        QFETCH(qreal, maxHeight);
        QFETCH(qreal, scale);
        QFETCH(QString, component);
        const QUrl url(QStringLiteral("https://x.example/a.png"));
        QCOMPARE(ChatRemoteImage::requestFor(url, maxHeight, scale).cacheKey(),
                 component + QStringLiteral("|https://x.example/a.png"));
    }

    void placeholderHeight_data()
    {
        QTest::addColumn<qreal>("maxHeight");
        QTest::addColumn<int>("height");
        QTest::newRow("capped at 240") << 520.0 << 240;
        QTest::newRow("below the cap") << 180.0 << 180;
    }
    void placeholderHeight()
    {
        QFETCH(qreal, maxHeight);
        QFETCH(int, height);
        ChatRemoteImage image(QUrl(QStringLiteral("https://x.example/a.png")), maxHeight);
        // No store is set, so no picture can arrive and the height is the placeholder's: the
        // smaller of maxHeight and 240.
        QCOMPARE(image.heightForWidth(400), height);
    }

    void loadsOnceThenShowsFromTheCache()
    {
        // Declared before the widgets that hold its pointer, so it is destroyed after them.
        RemoteImageStore store(network);
        ChatRemoteImage first(address(QStringLiteral("/big.png")), 220);
        first.setStore(&store);
        first.resize(520, 220);
        first.show();
        // Checked before the event loop runs again, so the reply cannot have been handled yet.
        QVERIFY(first.isSpinning());
        QTRY_VERIFY(!first.image().isNull());
        QVERIFY(!first.isSpinning());
        QVERIFY(first.image().width() <= 520 * first.devicePixelRatio());
        QVERIFY(first.image().height() <= 220 * first.devicePixelRatio());
        QCOMPARE(first.heightForWidth(520), 220); // a 2:1 picture at most 220 high
        // Below the cap the width decides: 300 / 2 = 150, while 520 / 2 = 260 is cut to 220 above.
        QCOMPARE(first.heightForWidth(300), 150);

        ChatRemoteImage again(address(QStringLiteral("/big.png")), 220);
        again.setStore(&store);
        again.show();
        // No waiting here: the picture must come from the store within show().
        QVERIFY(!again.shownImage().isNull()); // in its first frame
        QVERIFY(!again.isSpinning());
        QCOMPARE(hits("/big.png"), size_t(1));
    }

    void failedLoadShowsThePhotoMark()
    {
        RemoteImageStore store(network);
        ChatRemoteImage image(address(QStringLiteral("/gone.png")), 220);
        image.setStore(&store);
        image.show();
        QTRY_VERIFY(image.failed());
        QVERIFY(!image.isSpinning());
        QVERIFY(image.shownImage().isNull());
    }
};

QTEST_MAIN(tst_ChatRemoteImage)
#include "tst_ChatRemoteImage.moc"
