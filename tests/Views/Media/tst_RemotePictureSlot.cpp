#include "HeldReply.h"
#include "LocalServer.h"
#include "LogCapture.h"
#include "PngBytes.h"
#include "TestSupport.h"
#include "TwoScreens.h"

#include "Services/Media/RemoteImageStore.h"
#include "ViewModels/Media/SiteFaviconSource.h"
#include "Views/Media/AvatarView.h"
#include "Views/Media/ChatRemoteImage.h"
#include "Views/Media/RemoteThumb.h"
#include "Views/Media/SiteFaviconIcon.h"
#include "Views/Media/RemotePictureSlot.h"

#include <QNetworkAccessManager>
#include <QScreen>
#include <QWindow>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace {

// A widget whose one picture is an avatar of `address`, 32 points square.
class PictureHost : public QWidget {
public:
    explicit PictureHost(QUrl address, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_address(std::move(address))
        , picture(
              this,
              [this](qreal scale) {
                  return std::optional(RemoteImageRequest{
                      m_address, RemoteImageRequest::Variant::avatar(RemoteImageRequest::pixels(32, scale))});
              },
              RemotePictureSlot::OtherAddress::KeepShown, QStringLiteral("test picture"))
    {
        resize(32, 32);
    }

    void setAddress(QUrl address)
    {
        m_address = std::move(address);
        picture.requestChanged();
    }

private:
    QUrl m_address;

public:
    RemotePictureSlot picture;
};

// Site icons come from `store` and a loopback favicon service while it lives.
struct FaviconsFrom {
    FaviconsFrom(RemoteImageStore& store, const QUrl& service)
    {
        SiteFaviconSource::setStore(&store);
        SiteFaviconSource::setServiceTemplate(service);
    }
    ~FaviconsFrom()
    {
        SiteFaviconSource::setStore(nullptr);
        SiteFaviconSource::setServiceTemplate(QUrl());
    }
};

} // namespace

// The one remote picture of a widget: asked for again at a new display scale, the old
// picture showing until the new one comes; a reply for a request a newer one superseded is
// dropped; and every picture widget of the application behaves alike.
class tst_RemotePictureSlot : public QObject {
    Q_OBJECT

    LocalServer server;
    QNetworkAccessManager network;

    // "/held.png": a red picture whose replies from the `from`-th request on wait for the
    // gate returned.
    HeldReply holdPicture(int from)
    {
        const HeldReply gate;
        auto requests = std::make_shared<std::atomic<int>>(0);
        const std::string red = pngBytes(Qt::red, QSize(64, 64)).toStdString();
        server.handle("GET", "/held.png", [gate, requests, from, red](const httplib::Request&, httplib::Response& res) {
            if (++*requests >= from)
                gate.wait();
            res.set_content(red, "image/png");
        });
        return gate;
    }

    QUrl address(const QString& path) const { return QUrl(QString::fromStdString(server.baseURL()) + path); }
    size_t hits(const std::string& path) const { return server.requests("GET", path).size(); }

    // A widget on screen whose first picture request the server holds until `gate` opens,
    // with what the loads log says captured.
    struct HeldOnScreen {
        explicit HeldOnScreen(tst_RemotePictureSlot& test)
            : gate(test.holdPicture(1)), store(test.network), host(test.address(QStringLiteral("/held.png")))
        {
            host.picture.setStore(&store);
            host.show();
        }
        HeldReply gate;
        LogCapture log{"orvane.loads", true};
        RemoteImageStore store;
        PictureHost host;
    };

    static void moveTo(QWidget& window, int screen)
    {
        window.windowHandle()->setScreen(QGuiApplication::screens().at(screen));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        const std::string red = pngBytes(Qt::red, QSize(64, 64)).toStdString();
        server.script("GET", "/red.png", {200, red, "image/png"});
        server.script("GET", "/blue.png", {200, pngBytes(Qt::blue, QSize(64, 64)).toStdString(), "image/png"});
        server.script("GET", "/wide.png", {200, pngBytes(Qt::green, QSize(2000, 1000)).toStdString(), "image/png"});
        server.script("GET", "/favicons", {200, red, "image/png"});
        QVERIFY(server.start() > 0);
    }

    void init() { server.clearRequests(); }

    // Moved to a screen of another scale, the widget asks for its picture at the new pixel
    // size, and the picture it has shows on until the new one is there.
    void aNewScaleAsksAgainAndKeepsThePictureMeanwhile()
    {
        const HeldReply gate = holdPicture(2);
        RemoteImageStore store(network);
        QWidget window;
        auto* host = new PictureHost(address(QStringLiteral("/held.png")), &window);
        host->picture.setStore(&store);
        window.show();
        moveTo(window, 0);
        QTRY_COMPARE(host->picture.image().size(), QSize(32, 32));

        moveTo(window, 1);
        QTRY_COMPARE(hits("/held.png"), size_t(2));
        QCOMPARE(host->picture.request()->variant, RemoteImageRequest::Variant::avatar(64));
        QCOMPARE(host->picture.shown().size(), QSize(32, 32));

        gate.release();
        QTRY_COMPARE(host->picture.image().size(), QSize(64, 64));
        QCOMPARE(hits("/held.png"), size_t(2));
    }

    // A reply that comes in after a newer request never lands over the newer picture, and
    // the log names the load it dropped (never its address).
    void aSupersededReplyIsDropped()
    {
        HeldOnScreen held(*this);
        QTRY_COMPARE(hits("/held.png"), size_t(1));

        held.host.setAddress(address(QStringLiteral("/blue.png")));
        QTRY_VERIFY(!held.host.picture.image().isNull());
        QCOMPARE(held.host.picture.image().pixelColor(16, 16), QColor(Qt::blue));

        held.gate.release();
        QTRY_COMPARE(held.log.lines().size(), 1);
        QVERIFY(held.log.lines().first().contains(QLatin1String("test picture")));
        QVERIFY(!held.log.lines().first().contains(QLatin1String("held.png")));
        QCOMPARE(held.host.picture.image().pixelColor(16, 16), QColor(Qt::blue));
    }

    // Leaving the screen drops the running load, without a word in the log; the next
    // showing takes the picture the store kept.
    void hidingDropsTheLoad()
    {
        HeldOnScreen held(*this);
        QTRY_COMPARE(hits("/held.png"), size_t(1));
        held.host.hide();

        held.gate.release();
        const RemoteImageRequest request = *held.host.picture.request();
        QTRY_VERIFY(held.store.cached(request).has_value());
        drainEvents();
        QVERIFY(held.host.picture.image().isNull());
        QVERIFY(held.log.lines().isEmpty());

        held.host.show();
        QCOMPARE(held.host.picture.image().size(), QSize(32, 32));
        QCOMPARE(hits("/held.png"), size_t(1));
    }

    // The application's picture widgets all ask again at a new scale.
    void everyPictureWidgetFollowsTheScale_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QSize>("atOne");
        QTest::addColumn<QSize>("atTwo");
        QTest::newRow("avatar") << "avatar" << QSize(32, 32) << QSize(64, 64);
        QTest::newRow("image artifact") << "image" << QSize(200, 100) << QSize(400, 200);
        QTest::newRow("attached picture") << "thumb" << QSize(160, 120) << QSize(320, 240);
        QTest::newRow("site icon") << "favicon" << QSize(16, 16) << QSize(32, 32);
    }
    void everyPictureWidgetFollowsTheScale()
    {
        QFETCH(QString, widget);
        QFETCH(QSize, atOne);
        QFETCH(QSize, atTwo);
        RemoteImageStore store(network);
        const FaviconsFrom favicons(store, address(QStringLiteral("/favicons")));
        QWidget window;
        window.resize(600, 300);
        std::function<QSize()> imageSize;
        if (widget == QLatin1String("avatar")) {
            auto* avatar = new AvatarView(address(QStringLiteral("/red.png")).toString(), QStringLiteral("Ada"), 32,
                                          true, &window);
            avatar->setStore(&store);
            imageSize = [avatar] { return avatar->image().size(); };
        } else if (widget == QLatin1String("image")) {
            auto* image = new ChatRemoteImage(address(QStringLiteral("/wide.png")), 100, &window);
            image->setStore(&store);
            image->resize(520, 100);
            imageSize = [image] { return image->image().size(); };
        } else if (widget == QLatin1String("thumb")) {
            auto* thumb = new RemoteThumb(address(QStringLiteral("/wide.png")), &window);
            thumb->setStore(&store);
            imageSize = [thumb] { return thumb->image().size(); };
        } else {
            auto* icon = new SiteFaviconIcon(QStringLiteral("example.com"), 16, &window);
            imageSize = [icon] { return icon->image().size(); };
        }
        window.show();
        moveTo(window, 0);
        QTRY_COMPARE(imageSize(), atOne);
        moveTo(window, 1);
        QTRY_COMPARE(imageSize(), atTwo);
    }
};

int main(int argc, char** argv)
{
    return runOnTwoScreens<tst_RemotePictureSlot>(argc, argv);
}
#include "tst_RemotePictureSlot.moc"
