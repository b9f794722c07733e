// Where the knowledge graph's nodes sit: evenly on the ellipse of 0.38 of the width and
// 0.40 of the height around the middle, the first straight above it, then clockwise.

#include "Models/Memory/MemGraphLayout.h"

#include <QTest>

#include <cmath>

namespace {

const QSizeF area(500, 340);

} // namespace

class tst_MemGraphLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placesForFewNodes_data()
    {
        QTest::addColumn<QList<QPointF>>("expected");
        // One node: straight above the middle, at 0.10 of the height (34 of 340).
        QTest::newRow("one") << QList<QPointF>{{250, 34}};
        QTest::newRow("two") << QList<QPointF>{{250, 34}, {250, 306}};
        // Top, right (0.88 of the width), bottom, left (0.12 of the width).
        QTest::newRow("four") << QList<QPointF>{{250, 34}, {440, 170}, {250, 306}, {60, 170}};
    }
    void placesForFewNodes()
    {
        QFETCH(QList<QPointF>, expected);
        const QList<QPointF> placed = MemGraphLayout::centres(expected.size(), area);
        QCOMPARE(placed.size(), expected.size());
        for (qsizetype i = 0; i < placed.size(); ++i) {
            QVERIFY2(std::abs(placed[i].x() - expected[i].x()) < 1e-9 && std::abs(placed[i].y() - expected[i].y()) < 1e-9,
                     qPrintable(QStringLiteral("node %1 at (%2, %3)").arg(i).arg(placed[i].x()).arg(placed[i].y())));
            QCOMPARE(MemGraphLayout::centre(i, placed.size(), area), placed[i]);
        }
    }

    // Fifty nodes: every centre on the ellipse, evenly spaced in angle, going clockwise.
    void manyNodesLieEvenlyOnTheEllipse()
    {
        const qsizetype n = 50;
        const QList<QPointF> placed = MemGraphLayout::centres(n, area);
        QCOMPARE(placed.size(), n);
        const qreal a = 0.38 * area.width();
        const qreal b = 0.40 * area.height();
        const QPointF middle(area.width() / 2, area.height() / 2);
        for (qsizetype i = 0; i < n; ++i) {
            const QPointF d = placed[i] - middle;
            const qreal onEllipse = (d.x() * d.x()) / (a * a) + (d.y() * d.y()) / (b * b);
            QVERIFY2(std::abs(onEllipse - 1) < 1e-9, qPrintable(QString::number(i)));
            // The angle on the unit circle behind the ellipse steps by 2π/50 from −π/2.
            qreal angle = std::atan2(d.y() / b, d.x() / a) + M_PI / 2;
            if (angle < -1e-9)
                angle += 2 * M_PI;
            QVERIFY2(std::abs(angle - 2 * M_PI * qreal(i) / qreal(n)) < 1e-9, qPrintable(QString::number(i)));
        }
    }

    void placesFollowTheArea()
    {
        const QList<QPointF> narrow = MemGraphLayout::centres(4, QSizeF(300, 340));
        const QList<QPointF> wide = MemGraphLayout::centres(4, QSizeF(600, 340));
        QCOMPARE(wide[1].x() - 300, 2 * (narrow[1].x() - 150));
        QCOMPARE(wide[1].y(), narrow[1].y());
    }
};

QTEST_GUILESS_MAIN(tst_MemGraphLayout)
#include "tst_MemGraphLayout.moc"
