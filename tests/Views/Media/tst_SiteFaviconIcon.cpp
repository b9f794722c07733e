/*
 * Drives favicon widgets against an HTTP server in this process and checks both what is painted
 * and how many requests reach the server. The widgets take no store of their own:
 * SiteFaviconSource keeps the store and the service address as static state that every icon
 * shares. Each test therefore sets the store before it creates an icon and clears it again before
 * the local store is destroyed. Request counts are read only after a wait, so that a surplus
 * download has had time to show up.
 */
#include "Services/Media/RemoteImageStore.h"
#include "ViewModels/Media/SiteFaviconSource.h"
#include "Views/Media/SiteFaviconIcon.h"

#include "PngBytes.h"
#include "TestSupport.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QTest>

class TestSiteFaviconIcon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Against a loopback favicon service: icons of one host share one download, a failed
    // download is not retried while the icon stays on screen, and oversized replies count
    // as failures.
    void loadsThroughTheNetwork()
    {
        LoopbackFixture fixture;
        const QByteArray red = pngBytes(Qt::red, QSize(64, 64));
        // Five times the 1000 bytes that the capped store further down accepts.
        const QByteArray big(5000, 'x');
        fixture.server.handle("GET", "/favicons", [&](const httplib::Request& req, httplib::Response& res) {
            const std::string domain = req.get_param_value("domain");
            if (domain == "example.com") {
                res.set_content(red.toStdString(), "image/png");
            } else if (domain == "big.example.com") {
                res.set_content(big.toStdString(), "image/png");
            } else {
                res.status = 404;
                res.set_content("{}", "application/json");
            }
        });
        RemoteImageStore store(fixture.client->network());
        SiteFaviconSource::setStore(&store);
        SiteFaviconSource::setServiceTemplate(QUrl(fixture.baseURL().toString() + QStringLiteral("/favicons")));
        // All hosts share one path, so requests are told apart by their domain parameter. The
        // match is exact, including case.
        const auto requestsFor = [&](const std::string& domain) {
            int count = 0;
            for (const auto& r : fixture.server.requests("GET", "/favicons"))
                count += r.params.count("domain") && r.params.find("domain")->second == domain ? 1 : 0;
            return count;
        };

        // Declared after the store, so the window and the icons it owns are destroyed before the
        // store is.
        QWidget window;
        window.resize(200, 100);
        auto* first = new SiteFaviconIcon(QStringLiteral("example.com"), 16, &window);
        auto* second = new SiteFaviconIcon(QStringLiteral("example.com"), 16, &window);
        second->move(40, 0);
        auto* missing = new SiteFaviconIcon(QStringLiteral("missing.example.com"), 16, &window);
        missing->move(80, 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QTRY_VERIFY(!first->image().isNull());
        QTRY_VERIFY(!second->image().isNull());
        // Both icons have their picture by now, so a download of the second one's own would
        // already be counted.
        QCOMPARE(requestsFor("example.com"), 1);
        QStringList queries;
        for (const auto& r : fixture.server.requests("GET", "/favicons"))
            queries << QString::fromStdString(r.rawQuery());
        // The raw text is compared, which fixes the order of the parameters as well as their
        // values: a 16-unit icon asks for sz=32.
        QVERIFY2(queries.contains(QStringLiteral("sz=32&domain=example.com")), qPrintable(queries.join(u' ')));
        // The service sends 64 by 64 pixels, so the picture has to be scaled down whenever this
        // side is below 64.
        const int side = SiteFaviconSource::sidePixels(16, first->devicePixelRatioF());
        QVERIFY(first->image().width() <= side && first->image().height() <= side);

        // Drawn: red in the middle, (nearly) transparent in the rounded-off corner.
        const QImage drawn = first->grab().toImage();
        QCOMPARE(QColor(drawn.pixel(drawn.width() / 2, drawn.height() / 2)), QColor(Qt::red));
        // An alpha below 64 of 255 leaves room for the smoothed edge of the rounding.
        QVERIFY2(qAlpha(drawn.pixel(0, 0)) < 64, "the corner is clipped");

        // The first wait lets the 404 arrive. The repaint after it must not ask again, while
        // hiding and showing the icon starts a second attempt.
        QTRY_COMPARE(requestsFor("missing.example.com"), 1);
        QTest::qWait(50);
        missing->update();
        QTest::qWait(50);
        QVERIFY(missing->image().isNull());
        QCOMPARE(requestsFor("missing.example.com"), 1);
        missing->hide();
        missing->show();
        QTRY_COMPARE(requestsFor("missing.example.com"), 2);

        // A new icon of a cached host shows at once, without a download.
        auto* third = new SiteFaviconIcon(QStringLiteral("EXAMPLE.com"), 16, &window);
        third->move(120, 0);
        third->show();
        // No event loop runs between creating the icon and this grab, so the picture can only come
        // from the cache. It is found although the host is written in capitals.
        const QImage cachedDrawn = third->grab().toImage();
        QCOMPARE(QColor(cachedDrawn.pixel(cachedDrawn.width() / 2, cachedDrawn.height() / 2)), QColor(Qt::red));
        QTest::qWait(50);
        QCOMPARE(requestsFor("example.com"), 1);

        // Changing the host drops the old icon.
        first->setHost(QStringLiteral("missing.example.com"));
        // Checked straight after the call, so setHost itself has to clear the picture rather than
        // a later reply.
        QVERIFY(first->image().isNull());

        // Over the cap: no icon.
        RemoteImageStore capped(fixture.client->network(), RemoteImageStore::defaultCountLimit,
                                RemoteImageStore::defaultCostLimit, 1000);
        SiteFaviconSource::setStore(&capped);
        auto* large = new SiteFaviconIcon(QStringLiteral("big.example.com"), 16, &window);
        // Set before the check in the callback, because a failing QVERIFY returns from the lambda
        // only and the wait below would otherwise run into its timeout.
        bool finished = false;
        SiteFaviconSource::loadIcon(*SiteFaviconSource::iconURL(QStringLiteral("big.example.com")), 16, large,
                                  [&](const QImage& image) {
                                      finished = true;
                                      QVERIFY(image.isNull());
                                  });
        QTRY_VERIFY(finished);
        // The failed load must not leave an entry that a later icon would take for a picture.
        QVERIFY(!SiteFaviconSource::cachedIcon(*SiteFaviconSource::iconURL(QStringLiteral("big.example.com")), 16));

        window.hide();
        // The source would otherwise keep a pointer to the capped store, which ends with this
        // function.
        SiteFaviconSource::setStore(nullptr);
        SiteFaviconSource::setServiceTemplate(QUrl());
    }

    void emptyHostIsATransparentSquare()
    {
        // The store needs a manager to be constructed, but no server is set up here: an empty host
        // has nothing to fetch.
        QNetworkAccessManager unused;
        RemoteImageStore store(unused);
        SiteFaviconSource::setStore(&store);
        SiteFaviconIcon icon(QString(), 12);
        QCOMPARE(icon.sizeHint(), QSize(12, 12));
        icon.resize(icon.sizeHint());
        icon.show();
        const QImage drawn = icon.grab().toImage();
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                QCOMPARE(qAlpha(drawn.pixel(x, y)), 0);
        QVERIFY(icon.image().isNull());
        // Cleared while the local store still exists, as the static pointer outlives this test.
        SiteFaviconSource::setStore(nullptr);
    }
};

QTEST_MAIN(TestSiteFaviconIcon)
#include "tst_SiteFaviconIcon.moc"
