#include "Models/RemoteImageProcessor.h"
#include "TestImages.h"

#include <QTest>

using Variant = RemoteImageRequest::Variant;

namespace {

const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20"><rect width="40" height="20" fill="#00ff00"/></svg>)";

} // namespace

class TestRemoteImageProcessor : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
};

QTEST_MAIN(TestRemoteImageProcessor)
#include "tst_RemoteImageProcessor.moc"
