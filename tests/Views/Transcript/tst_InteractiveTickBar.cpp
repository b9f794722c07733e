// The transcript's tick bar: its tick column, the section under a fraction, the tooltip's
// place, and the pointer driving hover, tooltip and jumps; the overlay following the
// scroll position model.

#include "Views/Transcript/InteractiveTickBar.h"

#include "ViewModels/Transcript/ScrollBarModel.h"
#include "Views/Transcript/TickBarTooltip.h"
#include "Views/Transcript/TickScrollBarOverlay.h"

#include <QTest>

using Kind = InteractiveTickBar::TickKind;

namespace {

// The ranges touch and cover the bar from 0.0 to 1.0 without a gap. The lookup and pointer tests
// rely on these bounds and ids, so changing a row here changes what they expect.
QList<ChatSection> threeSections()
{
    return {{1, 0.0, 0.2, QStringLiteral("You"), QStringLiteral("Find three venues")},
            {2, 0.2, 0.7, QStringLiteral("Mira"), QStringLiteral("The Kesselhaus is the best fit")},
            {3, 0.7, 1.0, QStringLiteral("You"), QStringLiteral("Book it")}};
}

} // namespace

// The tick, section and tooltip rules are static functions, checked through data tables without a
// widget. The last two tests put a real overlay into a host window and drive it through the model
// and mouse events.
class TestInteractiveTickBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The counts fit one tick per 9 points, rounded down, with at least 6: 100 / 9 gives 11 and
    // 900 / 9 gives 100, while 40 / 9 would give 4 and is raised to 6.
    void tickCount_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("count");
        QTest::newRow("100 points") << 100.0 << 11;
        QTest::newRow("40 points: the floor") << 40.0 << 6;
        QTest::newRow("900 points") << 900.0 << 100;
    }
    void tickCount()
    {
        QFETCH(double, height);
        QFETCH(int, count);
        QCOMPARE(InteractiveTickBar::ticks(height, false, 0.5, 0.2, std::nullopt).size(), count);
    }

    // Which ticks are the thumb, which the cursor, and their widths idle and active.
    void tickKinds_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("thumb");
        QTest::addColumn<double>("cursor"); // negative: none
        QTest::addColumn<bool>("active");
        QTest::addColumn<QList<int>>("widths"); // 11 ticks of a 100-point bar

        // A thumb of 0.2 covers two of the 11 ticks at either end of the travel: the first two at
        // progress 0, the last two at progress 1.
        QTest::newRow("top") << 0.0 << 0.2 << -1.0 << false << QList<int>{13, 13, 7, 7, 7, 7, 7, 7, 7, 7, 7};
        QTest::newRow("bottom") << 1.0 << 0.2 << -1.0 << false << QList<int>{7, 7, 7, 7, 7, 7, 7, 7, 7, 13, 13};
        // Being active widens every tick, not just the thumb: 7 becomes 9 and 13 becomes 16.
        QTest::newRow("bottom, active") << 1.0 << 0.2 << -1.0 << true << QList<int>{9, 9, 9, 9, 9, 9, 9, 9, 9, 16, 16};
        // Even the smallest thumb keeps one wide tick, here the middle one of 11 at progress 0.5.
        QTest::newRow("a tiny thumb counts as 0.06") << 0.5 << 0.01 << -1.0 << false
                                                     << QList<int>{7, 7, 7, 7, 7, 13, 7, 7, 7, 7, 7};
        // The 11 ticks stand at 0.0, 0.1 and so on to 1.0. The cursor at 0.611 is 0.011 from the
        // seventh, at 0.6, which takes the cursor width of 18.
        QTest::newRow("cursor within 0.012") << 0.0 << 0.2 << 0.611 << true
                                             << QList<int>{16, 16, 9, 9, 9, 9, 18, 9, 9, 9, 9};
        // A tick gets one width only: the second, at 0.1, belongs to the thumb but is drawn 18
        // wide, not 16.
        QTest::newRow("cursor over the thumb wins") << 0.0 << 0.2 << 0.1 << true
                                                    << QList<int>{16, 18, 9, 9, 9, 9, 9, 9, 9, 9, 9};
        // At 0.588 the nearest tick, 0.6, is about 0.012 away, so no tick is marked although there
        // is a cursor.
        QTest::newRow("cursor just too far") << 0.0 << 0.2 << 0.588 << true
                                             << QList<int>{16, 16, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    }
    void tickKinds()
    {
        QFETCH(double, progress);
        QFETCH(double, thumb);
        QFETCH(double, cursor);
        QFETCH(bool, active);
        QFETCH(QList<int>, widths);
        const auto ticks = InteractiveTickBar::ticks(100, active, progress, thumb,
                                                     cursor < 0 ? std::nullopt : std::optional<double>(cursor));
        QList<int> seen;
        for (const auto& tick : ticks)
            seen.append(tick.width);
        QCOMPARE(seen, widths);
    }

    void sectionLookup_data()
    {
        QTest::addColumn<double>("y");
        QTest::addColumn<qint64>("id"); // 0: none
        QTest::newRow("top") << 0.0 << qint64(1);
        // Ranges include their start and exclude their end: 0.2 ends section 1 and starts section
        // 2, and only section 2 may claim it.
        QTest::newRow("a start belongs to its section") << 0.2 << qint64(2);
        QTest::newRow("just before an end") << 0.6999 << qint64(2);
        QTest::newRow("1.0 matches no range: the last") << 1.0 << qint64(3);
    }
    void sectionLookup()
    {
        QFETCH(double, y);
        QFETCH(qint64, id);
        QCOMPARE(InteractiveTickBar::section(threeSections(), y)->id, id);
        // The fall back to the last section needs a section to fall back to; an empty list gives
        // none.
        QVERIFY(!InteractiveTickBar::section({}, y));
    }

    void tooltipTop_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("top");
        // The rows fit a tooltip 54 points high, centred on the pointer: 400 * 0.5 - 27 = 173. The
        // lowest place is 400 - 54 = 346.
        QTest::newRow("middle follows the pointer") << 400.0 << 0.5 << 173.0;
        QTest::newRow("not above the bar") << 400.0 << 0.01 << 0.0;
        QTest::newRow("not below the bar") << 400.0 << 1.0 << 346.0;
        // Here the lowest place would be 40 - 54 = -14, so the limit at the top has to win over
        // the one at the bottom.
        QTest::newRow("a bar shorter than the tooltip: at the top") << 40.0 << 0.9 << 0.0;
    }
    void tooltipTop()
    {
        QFETCH(double, height);
        QFETCH(double, y);
        QFETCH(double, top);
        QCOMPARE(InteractiveTickBar::tooltipTop(height, y), top);
    }

    // Hover shows the tooltip of the section under the pointer; a click at the very bottom
    // jumps to the last section; ending a drag over the bar keeps the hover; leaving hides.
    void pointerDrivesTooltipAndJumps()
    {
        QWidget host;
        host.resize(400, 460);
        ScrollBarModel model;
        // Declared after the host and the model, so it is destroyed before both. The host is its
        // parent and would otherwise delete an object that lives on the stack.
        TickScrollBarOverlay overlay(model, &host);
        overlay.place(host.rect());
        overlay.setSections(threeSections());
        QList<qint64> jumps;
        overlay.setOnJump([&](qint64 id) { jumps.append(id); });
        model.apply({0, 2000}, 460);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        InteractiveTickBar* bar = overlay.bar();
        // The bar keeps 12 points free above and below, and 6 at its right, so its last column is
        // at x = 393 in the host.
        QCOMPARE(bar->height(), 460 - 24);
        QCOMPARE(bar->mapTo(&host, QPoint(bar->width() - 1, 0)).x(), 400 - 1 - 6);

        QTest::mouseMove(bar, QPoint(10, int(bar->height() * 0.5)));
        QTRY_VERIFY(bar->hovering());
        QVERIFY(overlay.tooltip()->isShowing());
        // The pointer is at 218 of 436 points, the fraction 0.5, which lies in section 2 (0.2 to
        // 0.7).
        QCOMPARE(overlay.tooltip()->section()->id, 2);
        // Its top-trailing corner 32 points left of the bar's, its middle at the pointer.
        const QRect card = overlay.tooltip()->geometry().adjusted(16, 16, -16, -16);
        QCOMPARE(card.right(), bar->mapTo(&host, QPoint(bar->width() - 1, 0)).x() - 32);
        // With a bar of 436 points this is 12 + (218 - 27) = 203 in the host's coordinates.
        QCOMPARE(card.top(), 12 + int(InteractiveTickBar::tooltipTop(bar->height(), 0.5)));

        // One point past the last pixel row makes the fraction exactly 1.0, the value no range
        // holds. The jump comes with the press, before any release.
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(10, bar->height()));
        QCOMPARE(jumps, QList<qint64>{3});
        QVERIFY(bar->dragging());
        // Released inside the bar, so ending the drag must leave the hover, the cursor and the
        // tooltip in place.
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(10, bar->height() - 1));
        QVERIFY(!bar->dragging());
        QVERIFY(bar->hovering());
        QVERIFY(bar->cursor().has_value());
        QVERIFY(overlay.tooltip()->isShowing());

        // sendEvent delivers at once, so the checks below need no waiting and no real pointer
        // movement.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(bar, &leave);
        QVERIFY(!bar->hovering());
        QVERIFY(!bar->cursor());
        QVERIFY(!overlay.tooltip()->isShowing());
    }

    // Without sections: no tooltip and no jump, but the thumb follows the position; the bar
    // shows only while the content scrolls.
    void withoutSectionsAndNotScrollable()
    {
        QWidget host;
        host.resize(400, 460);
        ScrollBarModel model;
        TickScrollBarOverlay overlay(model, &host);
        overlay.place(host.rect());
        int jumps = 0;
        overlay.setOnJump([&](qint64) { ++jumps; });
        host.show();
        // Checked after the host is shown, since showing a parent also shows the children that
        // were not hidden explicitly.
        QVERIFY(overlay.isHidden());
        // Content may exceed the viewport by 24 points before the bar appears: 484 - 460 = 24
        // keeps it hidden, 485 shows it.
        model.apply({0, 484}, 460);
        QVERIFY(overlay.isHidden());
        model.apply({0, 485}, 460);
        QVERIFY(!overlay.isHidden());
        // The furthest offset is 485 - 460 = 25, so this is the very end.
        model.apply({25, 485}, 460);
        QCOMPARE(overlay.bar()->progress(), 1.0);

        QTest::mouseMove(overlay.bar(), QPoint(10, 100));
        // Waiting for the hover first makes the missing tooltip below meaningful: the bar has seen
        // the pointer and still shows nothing.
        QTRY_VERIFY(overlay.bar()->hovering());
        QTest::mouseClick(overlay.bar(), Qt::LeftButton, {}, QPoint(10, 100));
        QVERIFY(!overlay.tooltip()->isShowing());
        QCOMPARE(jumps, 0);

        model.apply({0, 400}, 460); // fits again: the bar goes and forgets the pointer
        QVERIFY(overlay.isHidden());
        QVERIFY(!overlay.bar()->hovering());
    }
};

QTEST_MAIN(TestInteractiveTickBar)
#include "tst_InteractiveTickBar.moc"
