/*
 * Checks how a flow layout breaks items into rows, first as plain arithmetic and then on widgets.
 * The static functions take sizes and return the needed size or the frames, so their rows need no
 * widgets. The later tests put chips of known size into a layout and compare geometry, adding what
 * only a real layout has: margins, hidden children, a surrounding window and items taken back.
 * Most rows share the same four chips and gaps, so their numbers can be compared across tests.
 */
#include "Views/Widgets/FlowLayout.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// A chip of a fixed ideal size.
class Chip : public QWidget {
public:
    Chip(QSize ideal, QWidget* parent) : QWidget(parent), m_ideal(ideal) {}
    // The fixed hint makes every expected frame computable by hand, independent of font and style.
    QSize sizeHint() const override { return m_ideal; }

private:
    QSize m_ideal;
};

// The gap within a row and the gap between rows differ on purpose in value, 10 and 5, so swapping
// the two arguments changes the expected numbers.
constexpr int spacing = 10;
constexpr int lineSpacing = 5;

// A 40×20, B 30×20, C 50×30, D 20×10.
const QList<QSize> chips = {QSize(40, 20), QSize(30, 20), QSize(50, 30), QSize(20, 10)};

} // namespace

// Lets the optional width travel through the test table's QVariant-based columns. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<int>)

class TestFlowLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void measures_data()
    {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<std::optional<int>>("width");
        QTest::addColumn<QSize>("needed");
        // An empty optional means no limit on the width, which is not the same as a width of 0.
        QTest::newRow("no children, width 100") << QList<QSize>() << std::optional<int>(100) << QSize(100, 0);
        QTest::newRow("no children, no width") << QList<QSize>() << std::optional<int>() << QSize(0, 0);
        // A and B take 40 + 10 + 30 = 80. C would need 80 + 10 + 50 = 140, so it starts a second
        // row, where C and D take 80 again.
        QTest::newRow("two rows at 100") << chips << std::optional<int>(100) << QSize(100, 20 + 5 + 30);
        QTest::newRow("exact fit keeps both rows at 80") << chips << std::optional<int>(80) << QSize(80, 55);
        // At 79 no pair fits: A with B needs 80, B with C 90, C with D 80. That makes four rows
        // and three gaps, 95 high.
        QTest::newRow("one short of a fit breaks at 79")
            << chips << std::optional<int>(79) << QSize(79, 20 + 5 + 20 + 5 + 30 + 5 + 10);
        // The first item of a row is placed whether it fits or not, so a width of 0 still ends
        // with one item a row.
        QTest::newRow("width 0: one child a row") << chips << std::optional<int>(0) << QSize(0, 20 + 20 + 30 + 10 + 3 * 5);
        QTest::newRow("no width: one row") << chips << std::optional<int>() << QSize(40 + 30 + 50 + 20 + 3 * 10, 30);
        QTest::newRow("measured width stays the proposal when rows are narrower")
            << chips << std::optional<int>(500) << QSize(500, 30);
        // The answer keeps the proposed 100, not the child's 150: the child overflows.
        QTest::newRow("child wider than the proposal")
            << QList<QSize>{QSize(150, 20)} << std::optional<int>(100) << QSize(100, 20);
    }
    void measures()
    {
        QFETCH(QList<QSize>, sizes);
        QFETCH(std::optional<int>, width);
        QFETCH(QSize, needed);
        QCOMPARE(FlowLayout::sizeThatFits(sizes, width, spacing, lineSpacing), needed);
    }

    void places_data()
    {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QList<QRect>>("frames");
        // Rows [A B] (80 wide, 20 high) and [C D] (80 wide, 30 high); D centred on its row.
        QTest::newRow("leading at 100")
            << chips << QRect(0, 0, 100, 55) << int(Qt::AlignLeft)
            << QList<QRect>{{0, 0, 40, 20}, {50, 0, 30, 20}, {0, 25, 50, 30}, {60, 35, 20, 10}};
        // Each row is 80 wide, so the free 20 shifts it right. D also sits (30 - 10) / 2 = 10
        // below its row's top at 25, hence 35.
        QTest::newRow("trailing at 100: rows end at the right edge")
            << chips << QRect(0, 0, 100, 55) << int(Qt::AlignRight)
            << QList<QRect>{{20, 0, 40, 20}, {70, 0, 30, 20}, {20, 25, 50, 30}, {80, 35, 20, 10}};
        QTest::newRow("centred at 100: free space split")
            << chips << QRect(0, 0, 100, 55) << int(Qt::AlignHCenter)
            << QList<QRect>{{10, 0, 40, 20}, {60, 0, 30, 20}, {10, 25, 50, 30}, {70, 35, 20, 10}};
        QTest::newRow("any other alignment centres")
            << chips << QRect(0, 0, 100, 55) << int(Qt::AlignJustify)
            << QList<QRect>{{10, 0, 40, 20}, {60, 0, 30, 20}, {10, 25, 50, 30}, {70, 35, 20, 10}};
        // The rectangle's origin is added to every frame: D moves from (60, 35) to (67, 46).
        QTest::newRow("offset rectangle")
            << chips << QRect(7, 11, 100, 55) << int(Qt::AlignLeft)
            << QList<QRect>{{7, 11, 40, 20}, {57, 11, 30, 20}, {7, 36, 50, 30}, {67, 46, 20, 10}};
        // With no free space in either row, right alignment gives the same frames as left.
        QTest::newRow("exact fit at 80")
            << chips << QRect(0, 0, 80, 55) << int(Qt::AlignRight)
            << QList<QRect>{{0, 0, 40, 20}, {50, 0, 30, 20}, {0, 25, 50, 30}, {60, 35, 20, 10}};
        QTest::newRow("width 0: a column")
            << chips << QRect(0, 0, 0, 95) << int(Qt::AlignLeft)
            << QList<QRect>{{0, 0, 40, 20}, {0, 25, 30, 20}, {0, 50, 50, 30}, {0, 85, 20, 10}};
        // The wide child fits neither after the first chip nor with the third beside it, so each
        // gets a row, at 0, 25 and 50.
        QTest::newRow("a wide child keeps its width on its own row")
            << QList<QSize>{QSize(40, 20), QSize(150, 20), QSize(30, 20)} << QRect(0, 0, 100, 70) << int(Qt::AlignLeft)
            << QList<QRect>{{0, 0, 40, 20}, {0, 25, 150, 20}, {0, 50, 30, 20}};
    }
    void places()
    {
        QFETCH(QList<QSize>, sizes);
        QFETCH(QRect, rect);
        QFETCH(int, alignment);
        QFETCH(QList<QRect>, frames);
        QCOMPARE(FlowLayout::placements(sizes, rect, spacing, lineSpacing, Qt::Alignment(alignment)), frames);
    }

    // The guardrails chips: one gap of 8 between items and rows, rows at the left and the items
    // of a row on its top edge. The frames, and the height the rows need, for a width.
    void topAlignedRows_data()
    {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<QRect>>("frames");
        QTest::addColumn<int>("height");
        const QList<QSize> three(3, QSize(40, 30));
        // The second item ends at 48 + 40 = 88. The third would end at 88 + 8 + 40 = 136, which is
        // also the exact fit tried in the next row.
        QTest::newRow("40, 40, 40 at 100: the third wraps")
            << three << 100 << QList<QRect>{{0, 0, 40, 30}, {48, 0, 40, 30}, {0, 38, 40, 30}} << 30 + 8 + 30;
        QTest::newRow("reaching the right edge exactly stays on the row")
            << three << 136 << QList<QRect>{{0, 0, 40, 30}, {48, 0, 40, 30}, {96, 0, 40, 30}} << 30;
        QTest::newRow("a first item wider than the width overflows; the next wraps")
            << QList<QSize>{QSize(150, 20), QSize(30, 20)} << 100 << QList<QRect>{{0, 0, 150, 20}, {0, 28, 30, 20}}
            << 48;
        QTest::newRow("width 0: each item after the first on its own row")
            << QList<QSize>{QSize(20, 10), QSize(20, 10), QSize(20, 10)} << 0
            << QList<QRect>{{0, 0, 20, 10}, {0, 18, 20, 10}, {0, 36, 20, 10}} << 46;
        // The first two take 30 + 8 + 30 = 68 of 70. The tallest is 26, so the next row starts at
        // 26 + 8 = 34 and ends at 46.
        QTest::newRow("mixed heights share the top; the next row starts below the tallest")
            << QList<QSize>{QSize(30, 12), QSize(30, 26), QSize(30, 12)} << 70
            << QList<QRect>{{0, 0, 30, 12}, {38, 0, 30, 26}, {0, 34, 30, 12}} << 46;
        QTest::newRow("no items") << QList<QSize>() << 100 << QList<QRect>() << 0;
    }
    void topAlignedRows()
    {
        QFETCH(QList<QSize>, sizes);
        QFETCH(int, width);
        QFETCH(QList<QRect>, frames);
        QFETCH(int, height);
        QWidget container;
        // Given the container, the layout installs itself on it and belongs to it, as the chips
        // do, so nothing is deleted by hand.
        auto* layout = new FlowLayout(8, 8, Qt::AlignLeft, &container);
        layout->setItemAlignment(Qt::AlignTop);
        for (const QSize& size : sizes)
            layout->addWidget(new Chip(size, &container));
        // The height is asked for before anything is placed, and the same height is then used for
        // the geometry, so measuring and placing must agree.
        QCOMPARE(layout->heightForWidth(width), height);
        layout->setGeometry(QRect(0, 0, width, height));
        for (int i = 0; i < frames.size(); ++i)
            QCOMPARE(layout->itemAt(i)->geometry(), frames.at(i));
    }

    // The layout on real widgets: children get their frames, hidden ones take no room,
    // margins are kept, and the height follows the width.
    void laysOutWidgets()
    {
        QWidget container;
        auto* layout = new FlowLayout(spacing, lineSpacing, Qt::AlignLeft, &container);
        layout->setContentsMargins(3, 4, 3, 4);
        QList<Chip*> widgets;
        for (const QSize& size : chips) {
            widgets << new Chip(size, &container);
            layout->addWidget(widgets.last());
            if (widgets.size() == 1) {
                // The hidden chip stands between A and B and is larger than both, so any room or
                // gap given to it would shift the frames that follow.
                auto* hidden = new Chip(QSize(60, 60), &container);
                layout->addWidget(hidden);
                hidden->hide();
            }
        }

        QVERIFY(layout->hasHeightForWidth());
        // The side margins take 6 of the width and the top and bottom ones add 8: 106 leaves 100
        // for two rows, and 85 leaves 79, where each chip gets its own row.
        QCOMPARE(layout->heightForWidth(106), 55 + 8);
        QCOMPARE(layout->heightForWidth(85), 95 + 8);
        // With no width given, the hint is one row: 140 of chips and 30 of gaps, 30 high, plus the
        // margins.
        QCOMPARE(layout->sizeHint(), QSize(170 + 6, 30 + 8));

        layout->setGeometry(QRect(0, 0, 106, 63));
        // The left-aligned frames for a width of 100, moved by the margins (3, 4).
        const QList<QRect> expected = {{3, 4, 40, 20}, {53, 4, 30, 20}, {3, 29, 50, 30}, {63, 39, 20, 10}};
        for (int i = 0; i < widgets.size(); ++i)
            QCOMPARE(widgets.at(i)->geometry(), expected.at(i));

        layout->setRowAlignment(Qt::AlignRight);
        // The rectangle is the same as before, so the new alignment must take effect without a
        // change of size.
        layout->setGeometry(QRect(0, 0, 106, 63));
        // QRect::right() is x + width - 1, so adding 1 gives the true edge, which stops at the
        // right margin.
        QCOMPARE(widgets.last()->geometry().right() + 1, 106 - 3);
    }

    // One chip wider than the window does not force the window wider: it gets a row of
    // its own and reaches past the edge, while the flow keeps the width it was given.
    void aWideChipOverflowsInsteadOfWideningTheWindow()
    {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto* flow = new QWidget(&window);
        column->addWidget(flow);
        auto* layout = new FlowLayout(spacing, lineSpacing, Qt::AlignLeft, flow);
        const QList<QSize> sizes{QSize(40, 20), QSize(500, 20), QSize(30, 20)};
        QList<Chip*> widgets;
        for (const QSize& size : sizes) {
            widgets << new Chip(size, flow);
            layout->addWidget(widgets.last());
        }
        // A window's layout keeps the window from going below its minimum size, so a minimum of
        // 500 here would defeat the resize to 200.
        QVERIFY(layout->minimumSize().width() < 500);

        window.resize(200, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.width(), 200);
        QCOMPARE(flow->width(), 200);
        QCOMPARE(layout->geometry().width(), 200);
        QCOMPARE(widgets.at(0)->geometry(), QRect(0, 0, 40, 20));
        // The row breaks before the wide chip since 40 + 10 + 500 passes 200, and again after it.
        // Three rows of 20 with two gaps of 5 make the 70 checked below.
        QCOMPARE(widgets.at(1)->geometry(), QRect(0, 25, 500, 20));
        QCOMPARE(widgets.at(2)->geometry(), QRect(0, 50, 30, 20));
        QCOMPARE(layout->heightForWidth(200), 70);
    }

    void takesItemsBack()
    {
        QWidget container;
        auto* layout = new FlowLayout(&container);
        auto* chip = new Chip(QSize(10, 10), &container);
        layout->addWidget(chip);
        QCOMPARE(layout->count(), 1);
        // Taking an item hands it to the caller, who deletes it. The item does not own its widget,
        // so the chip stays with the container.
        QLayoutItem* item = layout->takeAt(0);
        QCOMPARE(item->widget(), chip);
        delete item;
        QCOMPARE(layout->count(), 0);
        // Taking from an empty layout must give null, as Qt deletes a layout's items by taking
        // index 0 until nothing is left.
        QVERIFY(layout->takeAt(0) == nullptr);
        QCOMPARE(layout->heightForWidth(100), 0);
    }
};

QTEST_MAIN(TestFlowLayout)
#include "tst_FlowLayout.moc"
