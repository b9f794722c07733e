// The knowledge graph's drawing: chips on the layout's places, each covering the ones
// before it, labels cut to the drawing's width, counts as plain digits, the node kinds'
// colours in both appearances.

#include "Models/Memory/MemGraphLayout.h"
#include "Views/Memory/MemGraphView.h"

#include <QImage>
#include <QTest>

namespace {

// Even positions are memory and odd ones knowledge, so neighbours always differ in kind. The
// overlap test relies on this to tell a chip's dot from the next one's. Each node's count is its
// index.
QList<MemGraphNode> alternating(int n)
{
    QList<MemGraphNode> nodes;
    for (int i = 0; i < n; ++i)
        nodes.append({QStringLiteral("Topic %1").arg(i), i % 2 ? MemGraphNode::Kind::knowledge : MemGraphNode::Kind::memory,
                      i});
    return nodes;
}

// Compares channel by channel and ignores alpha. A difference of 11 still matches and 12 does not,
// which absorbs smoothing at the edges.
bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 && std::abs(a.blue() - b.blue()) < 12;
}

// The image has one pixel per layout unit, so positions from MemGraphView::layout can be used
// directly as pixel positions. It is filled first because a new QImage holds undefined pixels.
QImage rendered(MemGraphView& view)
{
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    view.render(&image);
    return image;
}

} // namespace

class tst_MemGraphView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chipsSitOnTheLayoutsPlaces()
    {
        const QList<MemGraphNode> nodes = alternating(7);
        const QSizeF area(420, 340);
        // The layout is computed without a widget. The centre is half the area: 420 / 2 = 210 and
        // 340 / 2 = 170.
        const MemGraphView::Drawing drawing = MemGraphView::layout(nodes, QStringLiteral("@milo"), area);
        QCOMPARE(drawing.centre, QPointF(210, 170));
        QCOMPARE(drawing.middle.frame.center(), drawing.centre);
        QCOMPARE(drawing.nodeCentres, MemGraphLayout::centres(7, area));
        QCOMPARE(drawing.nodes.size(), 7);
        for (qsizetype i = 0; i < nodes.size(); ++i) {
            QCOMPARE(drawing.nodes[i].frame.center(), drawing.nodeCentres[i]);
            QCOMPARE(drawing.nodes[i].label, nodes[i].label);
        }
    }

    // Fifty chips overlap; where a chip covers the dot of the one before it, the dot is
    // hidden, and the last chip's dot is always seen: chips are painted in node order.
    void laterChipsCoverEarlierOnes_data()
    {
        QTest::addColumn<Appearance>("appearance");
        QTest::newRow("light") << Appearance::Light;
        QTest::newRow("dark") << Appearance::Dark;
    }
    void laterChipsCoverEarlierOnes()
    {
        QFETCH(Appearance, appearance);
        const QList<MemGraphNode> nodes = alternating(50);
        MemGraphView view(nodes, QStringLiteral("@milo"));
        Theme::setAppearance(&view, appearance);
        view.resize(320, 340);
        const QImage image = rendered(view);
        // Computed from the same nodes, name and size as the view, so these frames tell where the
        // view painted its chips.
        const MemGraphView::Drawing drawing = MemGraphView::layout(nodes, QStringLiteral("@milo"), QSizeF(view.size()));

        const auto dotColour = [&](qsizetype i) {
            return MemGraphView::colorOf(nodes[i].kind).resolve(appearance);
        };
        const auto seenAt = [&](qsizetype i) { return image.pixelColor(drawing.nodes[i].dot.center().toPoint()); };
        // Node 49 is the last one painted, so nothing can lie over its dot.
        QVERIFY(near(seenAt(49), dotColour(49)));

        int covered = 0;
        for (qsizetype i = 0; i + 1 < nodes.size(); ++i) {
            // Shrunk by 2 on each side, so a dot under the next chip's smoothed border does not
            // count as covered.
            const QRectF later = drawing.nodes[i + 1].frame.adjusted(2, 2, -2, -2);
            // Only a dot lying wholly inside the next chip counts; a partly covered one could
            // still show its colour at the centre.
            if (!later.contains(drawing.nodes[i].dot))
                continue;
            ++covered;
            QVERIFY2(!near(seenAt(i), dotColour(i)), qPrintable(QStringLiteral("the dot of node %1 shows").arg(i)));
        }
        // Without this the loop would pass even if no chips overlapped. At least six covered dots
        // are required.
        QVERIFY(covered > 5);
    }

    void labelsAreCutToTheDrawingsWidth()
    {
        // Repeated three times so that it cannot fit into 300 units at any usual font size.
        const QString long_ = QStringLiteral("Preferences about invoices, suppliers and the shipping schedule").repeated(3);
        const QList<MemGraphNode> nodes{{long_, MemGraphNode::Kind::memory, 3}, {QStringLiteral("Docs"), MemGraphNode::Kind::knowledge, 1}};
        const MemGraphView::Drawing drawing
            = MemGraphView::layout(nodes, QStringLiteral("An employee with a very long name indeed").repeated(4), QSizeF(300, 340));
        const MemGraphView::Chip& cut = drawing.nodes[0];
        QVERIFY(cut.frame.width() <= 300);
        QVERIFY(cut.label.endsWith(QStringLiteral("\u2026")));
        // With the ellipsis chopped off, the rest must be the unchanged beginning of the original
        // text.
        QVERIFY(long_.startsWith(cut.label.chopped(1)));
        // Only the label gives way to the width; the count stays whole, and the short label beside
        // it is left as it is.
        QCOMPARE(cut.count, QStringLiteral("3"));
        QCOMPARE(drawing.nodes[1].label, QStringLiteral("Docs"));
        QVERIFY(drawing.middle.frame.width() <= 300);
        QVERIFY(drawing.middle.label.endsWith(QStringLiteral("\u2026")));
    }

    void countsAreBareDigitsAndTheMiddleHasAName_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("shown");
        // A count of zero is still written out rather than left blank.
        QTest::newRow("zero") << qint64(0) << QStringLiteral("0");
        // A locale's number format could turn this into 1,200 or 1.200.
        QTest::newRow("no grouping") << qint64(1200) << QStringLiteral("1200");
        QTest::newRow("negative") << qint64(-3) << QStringLiteral("-3");
        // This is 2^53 + 1, the first whole number a double cannot hold. A detour through floating
        // point would show it ending in 992.
        QTest::newRow("64-bit") << qint64(9007199254740993) << QStringLiteral("9007199254740993");
    }
    void countsAreBareDigitsAndTheMiddleHasAName()
    {
        QFETCH(qint64, count);
        QFETCH(QString, shown);
        // The empty name makes the middle fall back to its default label. An area of 480 by 340
        // has its middle at (240, 170), so the single node expected at (240, 34) shares its x and
        // sits 136 higher.
        const MemGraphView::Drawing drawing
            = MemGraphView::layout({{QStringLiteral("Goals"), MemGraphNode::Kind::memory, count}}, QString(), QSizeF(480, 340));
        QCOMPARE(drawing.nodes[0].count, shown);
        QCOMPARE(drawing.middle.label, QStringLiteral("Your employee"));
        // One node: straight above the middle, its line vertical.
        QCOMPARE(drawing.nodeCentres[0], QPointF(240, 34));
    }
};

QTEST_MAIN(tst_MemGraphView)
#include "tst_MemGraphView.moc"
