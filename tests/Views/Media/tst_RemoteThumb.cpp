#include "PngBytes.h"
#include "TestSupport.h"
#include "TwoScreens.h"

#include "Services/Media/RemoteImageStore.h"
#include "Views/Media/RemoteThumb.h"
#include "Views/Widgets/Theme.h"

#include <QNetworkAccessManager>
#include <QScreen>
#include <QWindow>
#include <QTest>

using namespace std::chrono_literals;

// A message's picture: fetched once at its pixel size, shown from the cache at once the
// next time, and a placeholder that stays when the picture cannot be had.
class tst_RemoteThumb : public QObject {
    Q_OBJECT

    LocalServer server;
    QNetworkAccessManager network;

    QUrl address(const QString& path) const { return QUrl(QString::fromStdString(server.baseURL()) + path); }
    size_t hits(const std::string& path) const { return server.requests("GET", path).size(); }

private Q_SLOTS:
    void initTestCase()
    {
        server.script("GET", "/wide.png", {200, pngBytes(Qt::red, QSize(640, 240)).toStdString(), "image/png"});
        server.script("GET", "/gone.png", {404, "{}", "application/json"});
        QVERIFY(server.start() > 0);
    }
    void init() { server.clearRequests(); }

    void loadsAtItsPixelSizeAndThenFromTheCache()
    {
        RemoteImageStore store(network);
        RemoteThumb first(address(QStringLiteral("/wide.png")));
        first.setStore(&store);
        first.show();
        QTRY_VERIFY(!first.image().isNull());
        QCOMPARE(first.image().size(), QSize(160, 120) * first.devicePixelRatio());
        QCOMPARE(hits("/wide.png"), size_t(1));

        RemoteThumb again(address(QStringLiteral("/wide.png")));
        again.setStore(&store);
        again.show();
        QVERIFY(!again.image().isNull()); // in its first frame, from the cache
        QCOMPARE(hits("/wide.png"), size_t(1));
    }

    // Moved to a screen of another scale while shown, a thumbnail asks for the picture at
    // the new pixel size.
    void aNewScaleAsksForThePictureAgain()
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        RemoteImageStore store(network);
        QWidget window;
        auto* thumb = new RemoteThumb(address(QStringLiteral("/wide.png")), &window);
        thumb->setStore(&store);
        window.show();
        window.windowHandle()->setScreen(screens.at(0));
        QTRY_COMPARE(thumb->image().size(), QSize(160, 120));

        window.windowHandle()->setScreen(screens.at(1));
        QTRY_COMPARE(thumb->image().size(), QSize(320, 240));
        QCOMPARE(thumb->request().variant, RemoteThumb::requestFor(thumb->url(), 2).variant);
    }

    void aFailedDownloadKeepsThePlaceholder()
    {
        RemoteImageStore store(network);
        RemoteThumb thumb(address(QStringLiteral("/gone.png")));
        thumb.setStore(&store);
        thumb.show();
        // The thumbnail's download is shared with this one; both end together.
        QCOMPARE(runTask(store.load(thumb.request())), std::nullopt);
        QCoreApplication::processEvents();
        QVERIFY(thumb.image().isNull());
        QCOMPARE(hits("/gone.png"), size_t(1));
        const QImage drawn = thumb.grab().toImage();
        QCOMPARE(drawn.pixelColor(drawn.rect().center()).rgb(), Theme::surfaceHi.on(&thumb).rgb());
    }
};

int main(int argc, char** argv)
{
    return runOnTwoScreens<tst_RemoteThumb>(argc, argv);
}
#include "tst_RemoteThumb.moc"
