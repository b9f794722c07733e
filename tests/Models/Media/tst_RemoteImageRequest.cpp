/*
 * Checks how a size in points and a screen scale become whole pixels, and how a request's URL and
 * variant become its cache key. Qt runs the pixel test once for each row of its data slot, while
 * the key test builds its requests in place. Nothing is fetched or drawn, so no GUI is needed.
 */
#include "Models/Media/RemoteImageRequest.h"

#include <QTest>

#include <limits>

using Variant = RemoteImageRequest::Variant;

class TestRemoteImageRequest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pixels_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("pixels");
        QTest::newRow("13 at 2x") << 13.0 << 2.0 << 26;
        QTest::newRow("zero is one") << 0.0 << 1.0 << 1;
        QTest::newRow("rounded up") << 10.2 << 1.0 << 11;
        QTest::newRow("negative points") << -4.0 << 2.0 << 1;
        // A scale under one counts as one: 10 × 0.5 would give 5, yet 10 is expected.
        QTest::newRow("scale below one") << 10.0 << 0.5 << 10;
        QTest::newRow("NaN points") << std::numeric_limits<double>::quiet_NaN() << 2.0 << 1;
        // A NaN scale also counts as one, so the points survive, while NaN points fall to the
        // minimum of one pixel.
        QTest::newRow("NaN scale") << 10.0 << std::numeric_limits<double>::quiet_NaN() << 10;
        QTest::newRow("huge is clamped") << 1e300 << 2.0 << 32768;
        QTest::newRow("infinite is clamped") << std::numeric_limits<double>::infinity() << 1.0 << 32768;
    }
    void pixels()
    {
        QFETCH(double, points);
        QFETCH(double, scale);
        QFETCH(int, pixels);
        QCOMPARE(RemoteImageRequest::pixels(points, scale), pixels);
    }

    void keys()
    {
        const QUrl url(QStringLiteral("https://example.com/a.png"));
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((RemoteImageRequest{url, Variant::avatar(64)}.cacheKey()), QStringLiteral("avatar-64|https://example.com/a.png"));
        QCOMPARE((RemoteImageRequest{url, Variant::serviceBadge(26)}.cacheKey()), QStringLiteral("badge-26|https://example.com/a.png"));
        QCOMPARE((RemoteImageRequest{url, Variant::thumbnail(320, 240)}.cacheKey()),
                 QStringLiteral("thumbnail-320x240|https://example.com/a.png"));
        QCOMPARE((RemoteImageRequest{url, Variant::artifact(1040, 800)}.cacheKey()),
                 QStringLiteral("artifact-1040x800|https://example.com/a.png"));
        QVERIFY((RemoteImageRequest{url, Variant::avatar(64)}) != (RemoteImageRequest{url, Variant::avatar(128)}));
        QVERIFY((RemoteImageRequest{url, Variant::avatar(64)}) != (RemoteImageRequest{url, Variant::serviceBadge(64)}));
    }
};

QTEST_GUILESS_MAIN(TestRemoteImageRequest)
#include "tst_RemoteImageRequest.moc"
