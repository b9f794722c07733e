#include "Core/Foundation/Config.h"
#include "LocalServer.h"
#include "PngBytes.h"
#include "Services/Media/RemoteImageStore.h"
#include "TestSupport.h"
#include "Views/Media/AvatarView.h"
#include "Views/Widgets/Theme.h"

#include <QNetworkAccessManager>
#include <QPainter>
#include <QTest>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

QColor centreOf(QWidget& widget)
{
    const QImage drawn = widget.grab().toImage();
    return QColor(drawn.pixel(drawn.width() / 2, drawn.height() / 2));
}

// Close enough to tell a photo from the placeholder gradient after antialiasing.
bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
}

} // namespace

class TestAvatarView : public QObject {
    Q_OBJECT

    LocalServer server;
    QNetworkAccessManager network;

    QString address(const QString& path) const { return QString::fromStdString(server.baseURL()) + path; }
    size_t hits(const std::string& path) const { return server.requests("GET", path).size(); }

private Q_SLOTS:
    void initTestCase()
    {
        server.script("GET", "/red.png", {200, pngBytes(Qt::red, QSize(64, 64)).toStdString(), "image/png", {}, 150ms});
        server.script("GET", "/blue.png", {200, pngBytes(Qt::blue, QSize(64, 64)).toStdString(), "image/png"});
        server.script("GET", "/green.png", {200, pngBytes(Qt::green, QSize(64, 64)).toStdString(), "image/png"});
        server.script("GET", "/gone.png", {404, "{}", "application/json"});
        // A generated avatar as the avatar image service draws it: a vector picture.
        server.script("GET", "/9.x/notionists/svg",
                      {200,
                       R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
                       R"(<rect width="100" height="100" fill="#0000ff"/></svg>)",
                       "image/svg+xml"});
        QVERIFY(server.start() > 0);
    }
    void init() { server.clearRequests(); }

    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        QTest::newRow("two words") << QStringLiteral("lead finder") << QStringLiteral("LF");
        QTest::newRow("runs of spaces, three words") << QStringLiteral("  nora   growth  lead ") << QStringLiteral("NG");
        QTest::newRow("one word") << QStringLiteral("ada") << QStringLiteral("A");
        QTest::newRow("accented letter") << QStringLiteral("équipe nord") << QStringLiteral("ÉN");
        QTest::newRow("decomposed accent stays whole") << QStringLiteral("e\u0301quipe nord") << QStringLiteral("E\u0301N");
        QTest::newRow("sharp s lengthens") << QStringLiteral("ßa b") << QStringLiteral("SSB");
        QTest::newRow("emoji is one character") << QStringLiteral("👩‍💻 ops") << QStringLiteral("👩‍💻O");
        QTest::newRow("tab does not split") << QStringLiteral("lead\tfinder") << QStringLiteral("L");
        QTest::newRow("no-break space does not split") << QStringLiteral("lead\u00A0finder") << QStringLiteral("L");
        QTest::newRow("line break does not split") << QStringLiteral("lead\nfinder") << QStringLiteral("L");
        QTest::newRow("empty") << QString() << QStringLiteral("?");
        QTest::newRow("spaces only") << QStringLiteral("   ") << QStringLiteral("?");
    }
    void initials()
    {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(AvatarView::initials(name), initials);
    }

    void pixelRequest_data()
    {
        QTest::addColumn<std::optional<QString>>("url");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("key"); // empty: no request
        const auto url = [](const char* u) { return std::optional<QString>(QString::fromUtf8(u)); };
        const QString base = Config::baseURL().toString();
        QTest::newRow("32 at 2x") << url("https://cdn.example.com/a.png") << 32.0 << 2.0
                                  << QStringLiteral("avatar-64|https://cdn.example.com/a.png");
        QTest::newRow("40 at 2x") << url("https://cdn.example.com/a.png") << 40.0 << 2.0
                                  << QStringLiteral("avatar-80|https://cdn.example.com/a.png");
        QTest::newRow("40.2 at 2x rounds up") << url("https://cdn.example.com/a.png") << 40.2 << 2.0
                                              << QStringLiteral("avatar-81|https://cdn.example.com/a.png");
        QTest::newRow("size 0 asks for one pixel") << url("https://cdn.example.com/a.png") << 0.0 << 2.0
                                                   << QStringLiteral("avatar-1|https://cdn.example.com/a.png");
        QTest::newRow("scale below 1 counts as 1") << url("https://cdn.example.com/a.png") << 40.0 << 0.5
                                                   << QStringLiteral("avatar-40|https://cdn.example.com/a.png");
        QTest::newRow("relative to the service") << url("uploads/a.png") << 22.0 << 1.0
                                                 << QStringLiteral("avatar-22|") + base + QStringLiteral("/uploads/a.png");
        QTest::newRow("rooted path") << url("/uploads/a.png") << 22.0 << 1.0
                                     << QStringLiteral("avatar-22|") + base + QStringLiteral("/uploads/a.png");
        QTest::newRow("absent") << std::optional<QString>() << 40.0 << 2.0 << QString();
        QTest::newRow("empty") << url("") << 40.0 << 2.0 << QString();
        QTest::newRow("local file is never read") << url("file:///etc/passwd") << 40.0 << 2.0 << QString();
        QTest::newRow("inline data is never read") << url("data:image/png;base64,AAAA") << 40.0 << 2.0 << QString();
    }
    void pixelRequest()
    {
        QFETCH(std::optional<QString>, url);
        QFETCH(double, size);
        QFETCH(double, scale);
        QFETCH(QString, key);
        const auto request = AvatarView::requestFor(url, size, scale);
        QCOMPARE(request ? request->cacheKey() : QString(), key);
    }

    // The shape and the placeholder as drawn: a square's corner is cut off and its edge
    // carries the border; a circle has no border; the placeholder is the same gradient
    // for every name.
    void shapes_data()
    {
        QTest::addColumn<bool>("circle");
        QTest::newRow("rounded square") << false;
        QTest::newRow("circle") << true;
    }
    void shapes()
    {
        QFETCH(bool, circle);
        AvatarView view(std::nullopt, QStringLiteral("Lead Finder"), 50, circle);
        QCOMPARE(view.sizeHint(), QSize(50, 50));
        view.resize(view.sizeHint());
        const QImage drawn = view.grab().toImage();
        // Corners: cut off; a corner radius of 14 keeps (6, 6) inside the square, a circle does not.
        QCOMPARE(qAlpha(drawn.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(drawn.pixel(49, 49)), 0);
        QCOMPARE(qAlpha(drawn.pixel(3, 3)), 0);
        QCOMPARE(qAlpha(drawn.pixel(6, 6)) > 0, !circle);
        QVERIFY(qAlpha(drawn.pixel(25, 3)) > 0);
        const QColor edge(drawn.pixel(25, 0));
        const QColor border = Theme::border.on(&view);
        if (circle) {
            QVERIFY2(!near(edge, border), qPrintable(edge.name()));
        } else {
            QVERIFY2(near(edge, border), qPrintable(edge.name()));
        }
        // Another name gives the same background away from the letters.
        AvatarView other(std::nullopt, QStringLiteral("Zed"), 50, circle);
        other.resize(other.sizeHint());
        QCOMPARE(other.grab().toImage().pixel(12, 12), drawn.pixel(12, 12));
    }

    // Avatars are drawn once per look and copied after: a new name or appearance is drawn
    // anew, never copied from the drawing of another.
    void aNewLookIsDrawnAnew()
    {
        const auto drawing = [](const QString& name, Appearance appearance) {
            AvatarView view(std::nullopt, name, 32, false);
            view.resize(view.sizeHint());
            Theme::setAppearance(&view, appearance);
            return view.grab().toImage();
        };
        const QImage ann = drawing(QStringLiteral("Ann Lee"), Appearance::Light);
        const QImage bob = drawing(QStringLiteral("Bob"), Appearance::Light);
        const QImage annDark = drawing(QStringLiteral("Ann Lee"), Appearance::Dark);
        QVERIFY(ann != bob);
        QVERIFY(ann != annDark);

        AvatarView view(std::nullopt, QStringLiteral("Ann Lee"), 32, false);
        view.resize(view.sizeHint());
        QCOMPARE(view.grab().toImage(), ann);
        view.setName(QStringLiteral("Bob"));
        QCOMPARE(view.grab().toImage(), bob);
        Theme::setAppearance(&view, Appearance::Dark);
        view.setName(QStringLiteral("Ann Lee"));
        QCOMPARE(view.grab().toImage(), annDark);
    }

    // On screen against a loopback image host.
    void loadsThroughTheStore()
    {
        RemoteImageStore store(network);
        QWidget window;
        window.resize(300, 100);
        auto* first = new AvatarView(address(QStringLiteral("/red.png")), QStringLiteral("Ada Lovelace"), 32, true, &window);
        auto* second = new AvatarView(address(QStringLiteral("/red.png")), QStringLiteral("Ada"), 32, false, &window);
        second->move(40, 0);
        auto* blank = new AvatarView(std::nullopt, QStringLiteral("Nobody"), 32, true, &window);
        blank->move(80, 0);
        for (auto* view : {first, second, blank}) {
            view->resize(view->sizeHint());
            view->setStore(&store);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Two avatars of the same address and size: one download, both show the picture.
        QTRY_VERIFY(!first->image().isNull());
        QTRY_VERIFY(!second->image().isNull());
        QCOMPARE(hits("/red.png"), size_t(1));
        const int side = RemoteImageRequest::pixels(32, first->devicePixelRatioF());
        QCOMPARE(first->image().size(), QSize(side, side));
        QVERIFY(near(centreOf(*first), Qt::red));
        // No address: no fetch, the placeholder.
        QVERIFY(blank->image().isNull());
        QVERIFY(!near(centreOf(*blank), Qt::red));

        // A new avatar of a cached picture shows it in its very first frame.
        auto* third = new AvatarView(address(QStringLiteral("/red.png")), QStringLiteral("Ada"), 32, true, &window);
        third->setStore(&store);
        third->resize(third->sizeHint());
        third->move(120, 0);
        third->show();
        QVERIFY(near(centreOf(*third), Qt::red));

        // A new name redraws without a fetch.
        first->setName(QStringLiteral("Grace Hopper"));
        QTest::qWait(50);
        QCOMPARE(hits("/red.png"), size_t(1));

        // A changed address whose picture is cached shows the new picture at once.
        QVERIFY(runTask(store.load(*AvatarView::requestFor(address(QStringLiteral("/blue.png")), 32,
                                                           first->devicePixelRatioF()))));
        first->setUrlString(address(QStringLiteral("/blue.png")));
        QVERIFY(near(centreOf(*first), Qt::blue));

        // A changed address that must be fetched keeps the old picture until the new one comes.
        first->setUrlString(address(QStringLiteral("/green.png")));
        QVERIFY(near(centreOf(*first), Qt::blue));
        QTRY_VERIFY(near(centreOf(*first), Qt::green));

        // A fetch that fails empties the picture: the placeholder, also after an image.
        first->setUrlString(address(QStringLiteral("/gone.png")));
        QTRY_VERIFY(first->image().isNull());
        QVERIFY(!near(centreOf(*first), Qt::green));
        QCOMPARE(hits("/gone.png"), size_t(1));

        // Another pixel count is another request.
        second->setAvatarSize(32.2);
        QTRY_COMPARE(second->image().width(), RemoteImageRequest::pixels(32.2, second->devicePixelRatioF()));
        QCOMPARE(hits("/red.png"), size_t(2));

        // Taking the address away empties the picture without a fetch.
        second->setUrlString(QString());
        QVERIFY(second->image().isNull());
        QVERIFY(!near(centreOf(*second), Qt::red));
    }

    // A generated avatar is vector art: drawn at the avatar's pixel size, not its own.
    void aVectorAvatarIsDrawnAtItsSize()
    {
        RemoteImageStore store(network);
        AvatarView view(address(QStringLiteral("/9.x/notionists/svg?seed=writer&backgroundColor=ede9fe")),
                        QStringLiteral("writer"), 34, false);
        view.setStore(&store);
        view.resize(view.sizeHint());
        view.show();
        QTRY_VERIFY(!view.image().isNull());
        const int side = RemoteImageRequest::pixels(34, view.devicePixelRatioF());
        QCOMPARE(view.image().size(), QSize(side, side));
        QVERIFY(near(centreOf(view), Qt::blue));
    }

    // A load that a newer address overtakes never lands over the newer picture.
    void lateReplyIsDropped()
    {
        RemoteImageStore store(network);
        AvatarView view(address(QStringLiteral("/red.png")), QStringLiteral("Ada"), 24, true);
        view.setStore(&store);
        view.resize(view.sizeHint());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setUrlString(address(QStringLiteral("/blue.png")));
        QTRY_VERIFY(!view.image().isNull());
        QTRY_COMPARE(hits("/red.png"), size_t(1));
        QTest::qWait(300); // the slow red reply has come and gone
        QVERIFY(near(centreOf(view), Qt::blue));
    }
};

QTEST_MAIN(TestAvatarView)
#include "tst_AvatarView.moc"
