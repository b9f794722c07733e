#include "ViewModels/Media/InlineFavicon.h"
#include "Models/Markdown/InlineMarkdown.h"
#include "Services/Media/RemoteImageStore.h"
#include "ViewModels/Media/SiteFaviconSource.h"

#include "PngBytes.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QTest>
#include <QUrlQuery>

#include <atomic>
#include <thread>

namespace {

int fetchesOf(const LocalServer& server, const std::string& domain)
{
    int count = 0;
    for (const auto& r : server.requests("GET", "/favicons")) {
        const auto found = r.params.find("domain");
        count += found != r.params.end() && found->second == domain ? 1 : 0;
    }
    return count;
}

// Icons come from the fixture's favicon service into a store of the test's own.
struct FaviconSource {
    RemoteImageStore store;
    FaviconSource(LoopbackFixture& fixture) : store(fixture.client->network())
    {
        InlineFavicon::setStore(&store);
        SiteFaviconSource::setServiceTemplate(QUrl(fixture.baseURL().toString() + QStringLiteral("/favicons")));
    }
    ~FaviconSource()
    {
        InlineFavicon::setStore(nullptr);
        SiteFaviconSource::setServiceTemplate(QUrl());
    }
};

} // namespace

class TestInlineFavicon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void request_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("domain"); // empty: no request
        QTest::addColumn<int>("pixels");
        QTest::newRow("scale 2") << "example.com" << 2.0 << "example.com" << 26;
        QTest::newRow("scale 1.5") << "example.com" << 1.5 << "example.com" << 20;
        QTest::newRow("scale below 1 counts as 1") << "example.com" << 0.5 << "example.com" << 13;
        QTest::newRow("capitals") << "Example.COM" << 1.0 << "example.com" << 13;
        QTest::newRow("empty host") << "" << 2.0 << "" << 0;
        QTest::newRow("no host name") << "exa mple.com" << 2.0 << "" << 0;
        QTest::newRow("query smuggled in") << "example.com&sz=512" << 2.0 << "" << 0;
    }
    void request()
    {
        QFETCH(QString, host);
        QFETCH(double, scale);
        QFETCH(QString, domain);
        QFETCH(int, pixels);
        SiteFaviconSource::setServiceTemplate(QUrl(QStringLiteral("https://icons.example.net/s2/favicons")));
        const auto request = InlineFavicon::request(host, scale);
        SiteFaviconSource::setServiceTemplate(QUrl());
        QCOMPARE(request.has_value(), !domain.isEmpty());
        if (!request)
            return;
        QCOMPARE(request->url.host(), QStringLiteral("icons.example.net"));
        QCOMPARE(request->url.path(), QStringLiteral("/s2/favicons"));
        const auto items = QUrlQuery(request->url).queryItems(QUrl::FullyDecoded);
        QCOMPARE(items, (QList<std::pair<QString, QString>>{{"sz", "32"}, {"domain", domain}}));
        QCOMPARE(request->variant, RemoteImageRequest::Variant::serviceBadge(pixels));
    }

    void host_data()
    {
        QTest::addColumn<std::optional<QUrl>>("url");
        QTest::addColumn<std::optional<QString>>("host");
        QTest::newRow("capitals and www") << std::optional(QUrl("https://WWW.Example.COM/a"))
                                          << std::optional<QString>("example.com");
        QTest::newRow("only www") << std::optional(QUrl("https://www.")) << std::optional<QString>();
        QTest::newRow("no host") << std::optional(QUrl("mailto:a@b.c")) << std::optional<QString>();
        QTest::newRow("no address") << std::optional<QUrl>() << std::optional<QString>();
    }
    void host()
    {
        QFETCH(std::optional<QUrl>, url);
        QFETCH(std::optional<QString>, host);
        QCOMPARE(InlineFavicon::host(url), host);
    }

    void hosts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("hosts");
        QTest::newRow("no address") << "Nothing linked here." << QStringList();
        QTest::newRow("link followed by a parenthesis and a full stop")
            << "(see https://www.Example.com/a)." << QStringList{"example.com"};
        QTest::newRow("each host once, where it first appears")
            << "[a](https://b.org/1) then https://a.org and https://b.org/2" << QStringList{"b.org", "a.org"};
        QTest::newRow("capital scheme is no address") << "HTTPS://A.ORG" << QStringList();
        QTest::newRow("address without a host") << "see https://." << QStringList();
    }
    void hosts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, hosts);
        QCOMPARE(InlineFavicon::hosts(InlineMarkdown::webAddresses(text)), hosts);
    }

    // The stand-in's favicon service: the store fetches each icon once per host and scale;
    // `cached` never fetches, and `warm` says yes only when something new arrived.
    void cachedAndWarmAgainstTheStandIn()
    {
        StandInFixture fixture(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        FaviconSource source(fixture);

        QVERIFY(!InlineFavicon::cached(QStringLiteral("example.com"), 2));
        QVERIFY(fixture.server.requests("GET", "/favicons").empty());

        const QStringList hosts = InlineFavicon::hosts(InlineMarkdown::webAddresses(
            QStringLiteral("See https://www.example.com/a, https://shop.example.com and https://github.com/x.")));
        QCOMPARE(hosts, (QStringList{"example.com", "shop.example.com", "github.com"}));
        QVERIFY(runTask(InlineFavicon::warm(hosts, 2)));
        QCOMPARE(fixture.server.requests("GET", "/favicons").size(), size_t(3));

        const auto icon = InlineFavicon::cached(QStringLiteral("example.com"), 2);
        QVERIFY(icon);
        QCOMPARE(icon->size(), QSize(26, 26));
        QCOMPARE(icon->deviceIndependentSize(), QSizeF(13, 13));
        QCOMPARE(QColor(icon->pixel(2, 13)), QColor(QStringLiteral("#6A4FD0"))); // the seeded colour

        // Everything is held: nothing is fetched and nothing is new.
        QVERIFY(!runTask(InlineFavicon::warm(hosts, 2)));
        QCOMPARE(fixture.server.requests("GET", "/favicons").size(), size_t(3));

        // Another display scale is another image, fetched at its own pixels.
        QVERIFY(!InlineFavicon::cached(QStringLiteral("example.com"), 1));
        QVERIFY(runTask(InlineFavicon::warm({QStringLiteral("example.com")}, 1)));
        QCOMPARE(fetchesOf(fixture.server, "example.com"), 2);
        QCOMPARE(InlineFavicon::cached(QStringLiteral("example.com"), 1)->size(), QSize(13, 13));
        QCOMPARE(InlineFavicon::cached(QStringLiteral("example.com"), 2)->size(), QSize(26, 26));

        // A site without an icon is no news, and is asked again next time.
        QVERIFY(!runTask(InlineFavicon::warm({QStringLiteral("unknown.test")}, 2)));
        QVERIFY(!runTask(InlineFavicon::warm({QStringLiteral("unknown.test")}, 2)));
        QCOMPARE(fetchesOf(fixture.server, "unknown.test"), 2);
        QVERIFY(!InlineFavicon::cached(QStringLiteral("unknown.test"), 2));
    }

    void warmFetchesOneAfterAnother()
    {
        LoopbackFixture fixture;
        std::atomic<int> running{0};
        std::atomic<int> most{0};
        const QByteArray red = pngBytes(Qt::red);
        fixture.server.handle("GET", "/favicons", [&](const httplib::Request&, httplib::Response& res) {
            const int now = ++running;
            int seen = most.load();
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            // Long enough for a second fetch to arrive, were one started alongside.
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            --running;
            res.set_content(red.toStdString(), "image/png");
        });
        FaviconSource source(fixture);

        QVERIFY(runTask(InlineFavicon::warm({"a.example", "b.example", "c.example"}, 1)));
        QCOMPARE(fixture.server.requests("GET", "/favicons").size(), size_t(3));
        QCOMPARE(most.load(), 1);
    }

    // A cancelled warm starts no further fetch and answers no; the fetch under way ends
    // as usual and its icon is kept.
    void cancelledWarmStopsFetching()
    {
        LoopbackFixture fixture;
        const QByteArray red = pngBytes(Qt::red);
        fixture.server.handle("GET", "/favicons", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(red.toStdString(), "image/png");
        });
        FaviconSource source(fixture);
        const QStringList hosts{"a.example", "b.example", "c.example"};

        CancellationSource before;
        before.cancel();
        QVERIFY(!runTask(InlineFavicon::warm(hosts, 1, before.token())));
        QVERIFY(fixture.server.requests("GET", "/favicons").empty());

        CancellationSource during;
        auto warming = InlineFavicon::warm(hosts, 1, during.token());
        during.cancel();
        QVERIFY(!runTask(std::move(warming)));
        QCOMPARE(fixture.server.requests("GET", "/favicons").size(), size_t(1));
        QVERIFY(InlineFavicon::cached(QStringLiteral("a.example"), 1));
    }
};

QTEST_MAIN(TestInlineFavicon)
#include "tst_InlineFavicon.moc"
