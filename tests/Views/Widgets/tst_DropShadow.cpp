// The shadow a rounded card casts: drawn from a small blurred corner stretched along the
// sides, it looks as the whole card blurred does, and a card that grows, shrinks or paints
// again is never blurred again.

#include "Views/Widgets/DropShadow.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// The shadow alone, painted on a transparent picture at a pixel ratio.
QImage shadowPicture(QSize size, qreal ratio, const std::function<void(QPainter&)>& draw)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return image;
}

int largestAlphaDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            largest = std::max(largest, std::abs(qAlpha(ra[x]) - qAlpha(rb[x])));
    }
    return largest;
}

QPainterPath rounded(const QRectF& box, qreal corner)
{
    QPainterPath path;
    path.addRoundedRect(box, corner, corner);
    return path;
}

} // namespace

class TestDropShadow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QPixmapCache::clear(); }

    // Corners, sides and middle all match the whole box blurred, at both pixel ratios, with
    // offsets and radii of the project's cards and a box just above the smallest one stretched.
    void looksAsTheWholeBoxBlurred_data()
    {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<qreal>("corner");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("an overview card") << QRectF(40, 40, 520, 300) << 14.0 << 12.0 << QPointF(0, 4) << 1.0;
        QTest::newRow("on a dense screen") << QRectF(40, 40, 520, 300) << 14.0 << 12.0 << QPointF(0, 4) << 2.0;
        QTest::newRow("half a point off the grid") << QRectF(40.5, 40.5, 400, 250) << 14.0 << 10.0 << QPointF(0, 3)
                                                   << 1.0;
        QTest::newRow("barely long enough to stretch") << QRectF(60, 60, 82, 82) << 14.0 << 12.0 << QPointF(0, 4)
                                                       << 1.0;
    }
    void looksAsTheWholeBoxBlurred()
    {
        QFETCH(QRectF, box);
        QFETCH(qreal, corner);
        QFETCH(qreal, radius);
        QFETCH(QPointF, offset);
        QFETCH(qreal, ratio);
        const QColor color(0, 0, 0, 90);
        const QSize size(qCeil(box.right() + 80), qCeil(box.bottom() + 80));
        const QImage whole = shadowPicture(size, ratio, [&](QPainter& p) {
            DropShadow::paint(p, rounded(box, corner), color, radius, offset);
        });
        const QImage patched = shadowPicture(size, ratio, [&](QPainter& p) {
            DropShadow::paintRoundedRect(p, box, corner, color, radius, offset);
        });
        // The shadow is there at all, and no seam or step tells the pieces apart.
        QImage empty(whole.size(), whole.format());
        empty.fill(Qt::transparent);
        QVERIFY(largestAlphaDifference(whole, empty) > 0);
        QVERIFY2(largestAlphaDifference(whole, patched) <= 2,
                 qPrintable(QString::number(largestAlphaDifference(whole, patched))));
    }

    // The small corner picture is blurred once; every size of the box and every later paint
    // draws from it.
    void aBoxOfAnySizeIsBlurredOnce()
    {
        const QColor color(0, 0, 0, 90);
        const qint64 before = DropShadow::blursMade();
        for (int height = 200; height <= 4000; height += 950) {
            shadowPicture(QSize(700, 300), 2.0, [&](QPainter& p) {
                DropShadow::paintRoundedRect(p, QRectF(20, 20, 640, height), 14, color, 12, QPointF(0, 4));
            });
        }
        QCOMPARE(DropShadow::blursMade() - before, 1);
    }
};

QTEST_MAIN(TestDropShadow)
#include "tst_DropShadow.moc"
