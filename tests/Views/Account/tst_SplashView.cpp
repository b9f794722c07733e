/*
 * Checks the splash screen from its pure functions outwards. Frame values, bar offsets and
 * highlight sizes are compared with tables; the bar and the orb are then painted into small images
 * whose pixels are read back. The last two tests take the whole view: one replaces its clock to
 * step through the animation and compare grabbed frames, then shows the window and watches its
 * paint events, and the other follows the animation's running state through show and hide.
 */
#include "Views/Widgets/IndeterminateBar.h"
#include "Views/Account/SplashView.h"
#include "Views/Widgets/VarnelOrb.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>

namespace {

// Sees every event of one object.
class EventWatch : public QObject {
public:
    // Qt forgets a filter object once it is destroyed, so a watch may end before the object it
    // watches. Whatever the callback captures by reference must outlive the watch, though, since
    // events can arrive until the end.
    EventWatch(QObject& watched, std::function<void(QEvent*)> see)
        : m_see(std::move(see))
    {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        m_see(event);
        // False lets the event travel on, so the watched widget still paints itself; true would
        // swallow the event.
        return false;
    }

private:
    std::function<void(QEvent*)> m_see;
};

} // namespace

// Qt Test pairs a test with its table by name, `frames` with `frames_data`, so the two must be
// renamed together.
class TestSplashView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A value of -1 means that the row does not check that column. This works because no quantity
    // listed here is expected to be negative.
    void frames_data()
    {
        QTest::addColumn<qreal>("seconds");
        QTest::addColumn<qreal>("orbScale");
        QTest::addColumn<qreal>("orbOpacity");
        QTest::addColumn<qreal>("glowOpacity");
        QTest::addColumn<qreal>("glowRadius");
        QTest::addColumn<qreal>("wordOpacity");
        QTest::addColumn<qreal>("wordOffset");
        QTest::newRow("first frame") << 0.0 << 0.78 << 0.0 << 0.18 << 12.0 << 0.0 << 6.0;
        QTest::newRow("word waits 0.35 s") << 0.35 << -1.0 << -1.0 << -1.0 << -1.0 << 0.0 << 6.0;
        QTest::newRow("word in after 0.95 s") << 0.95 << -1.0 << -1.0 << -1.0 << -1.0 << 1.0 << 0.0;
        QTest::newRow("glow strongest at 1.5 s") << 1.5 << 1.0 << 1.0 << 0.55 << 28.0 << 1.0 << 0.0;
        QTest::newRow("glow faint again at 3 s") << 3.0 << 1.0 << 1.0 << 0.18 << 12.0 << 1.0 << 0.0;
    }
    void frames()
    {
        QFETCH(qreal, seconds);
        QFETCH(qreal, orbScale);
        QFETCH(qreal, orbOpacity);
        QFETCH(qreal, glowOpacity);
        QFETCH(qreal, glowRadius);
        QFETCH(qreal, wordOpacity);
        QFETCH(qreal, wordOffset);
        const SplashView::Frame f = SplashView::frameAt(seconds);
        // Zero is still a real expectation: the row at 0.35 s skips `orbScale` with its -1.0 but
        // does hold `wordOpacity` to 0.0, within 0.001.
        const auto check = [](qreal actual, qreal expected, qreal tolerance) {
            return expected < 0 || qAbs(actual - expected) <= tolerance;
        };
        // The spring settles within a few hundredths after its overshoot.
        QVERIFY2(check(f.orbScale, orbScale, 0.01), qPrintable(QString::number(f.orbScale)));
        QVERIFY2(check(f.orbOpacity, orbOpacity, 0.01), qPrintable(QString::number(f.orbOpacity)));
        QVERIFY2(check(f.glowOpacity, glowOpacity, 0.001), qPrintable(QString::number(f.glowOpacity)));
        QVERIFY2(check(f.glowRadius, glowRadius, 0.01), qPrintable(QString::number(f.glowRadius)));
        QVERIFY2(check(f.wordOpacity, wordOpacity, 0.001), qPrintable(QString::number(f.wordOpacity)));
        QVERIFY2(check(f.wordOffset, wordOffset, 0.01), qPrintable(QString::number(f.wordOffset)));
    }

    void orbGrowsWithAnOvershootAndNeverFadesBack()
    {
        qreal peak = 0;
        // Steps of 0.01 s are fine enough to catch the short overshoot, which the table above
        // cannot show: its row at 1.5 s expects the scale to be back at 1. The opacity is held to
        // 0..1 at each step, where an overshoot would not be a valid value.
        for (qreal t = 0; t < 2.0; t += 0.01) {
            const SplashView::Frame f = SplashView::frameAt(t);
            peak = qMax(peak, f.orbScale);
            QVERIFY(f.orbOpacity >= 0 && f.orbOpacity <= 1);
        }
        // The lower bound proves that there is an overshoot at all, the upper one keeps it under
        // five percent.
        QVERIFY(peak > 1.0 && peak < 1.05);
    }

    // Offsets count in track widths, from -0.36 to 1.0 and back within 2.1 s. Halfway through the
    // outward run, at 0.525 s, the value is (-0.36 + 1.0) / 2 = 0.32, so the sweep must be even or
    // eased alike at both ends.
    void barSweep_data()
    {
        QTest::addColumn<qreal>("seconds");
        QTest::addColumn<qreal>("x");
        QTest::newRow("starts outside the leading edge") << 0.0 << -0.36;
        QTest::newRow("past the trailing edge") << 1.05 << 1.0;
        QTest::newRow("back again") << 2.1 << -0.36;
        QTest::newRow("midway out") << 0.525 << 0.32;
    }
    void barSweep()
    {
        QFETCH(qreal, seconds);
        QFETCH(qreal, x);
        QVERIFY(qAbs(IndeterminateBar::offsetAt(seconds) - x) < 0.005);
    }

    // Wherever the pill is, nothing of it shows outside the 130 × 3 track.
    void pillNeverLeavesTheTrack_data()
    {
        QTest::addColumn<qreal>("x");
        // The offset itself names the row, so a failure tells which position broke.
        for (qreal x : {-0.36, -0.2, 0.0, 0.3, 0.64, 0.8, 1.0})
            QTest::newRow(qPrintable(QString::number(x))) << x;
    }
    void pillNeverLeavesTheTrack()
    {
        QFETCH(qreal, x);
        // The image is larger than the track on all sides, 35 pixels to the left for instance, so
        // that anything painted outside the track lands on a pixel the loop can see.
        QImage image(200, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const QRectF track(35, 8, IndeterminateBar::trackWidth, IndeterminateBar::trackHeight);
        {
            // The painter ends with this block, so the drawing is finished before the pixels are
            // read.
            QPainter painter(&image);
            // With a fully transparent colour here, only the pill can light a pixel; otherwise the
            // count below would not speak for the pill.
            IndeterminateBar::paint(painter, track, x, QColor(0, 0, 0, 0));
        }
        int inside = 0;
        for (int py = 0; py < image.height(); ++py)
            for (int px = 0; px < image.width(); ++px) {
                const bool lit = qAlpha(image.pixel(px, py)) > 0;
                if (!lit)
                    continue;
                // The pixel's centre is tested against the track grown by one pixel, which leaves
                // room for softened edges. The track spans 8 to 11 vertically, grown 7 to 12, so
                // row 7 (centre 7.5) passes and row 6 (centre 6.5) fails.
                QVERIFY2(track.adjusted(-1, -1, 1, 1).contains(QPointF(px + 0.5, py + 0.5)),
                         qPrintable(QStringLiteral("pixel %1,%2").arg(px).arg(py)));
                ++inside;
            }
        // Some of the pill is visible at every offset but the very ends.
        if (x > -0.3 && x < 0.99)
            QVERIFY(inside > 0);
    }

    void orbHighlight_data()
    {
        // Width, height and blur are 0.32, 0.19 and 0.03 of the size, and the blur never drops
        // below 0.6: size 40 gives 40 × 0.03 = 1.2, while size 10 would give 0.3 and is raised to
        // 0.6.
        QTest::addColumn<qreal>("size");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("blur");
        QTest::newRow("10: the blur's floor") << 10.0 << 3.2 << 1.9 << 0.6;
        QTest::newRow("40") << 40.0 << 12.8 << 7.6 << 1.2;
        QTest::newRow("100") << 100.0 << 32.0 << 19.0 << 3.0;
    }
    void orbHighlight()
    {
        QFETCH(qreal, size);
        QFETCH(qreal, width);
        QFETCH(qreal, height);
        QFETCH(qreal, blur);
        const VarnelOrb::Highlight h = VarnelOrb::highlightFor(size);
        QVERIFY(qFuzzyCompare(h.size.width(), width));
        QVERIFY(qFuzzyCompare(h.size.height(), height));
        QVERIFY(qFuzzyCompare(h.blurRadius, blur));
        QCOMPARE(h.rotationDegrees, -24.0);
    }

    // The orb is fixed-colour: the same pixels whatever the appearance.
    void orbIgnoresTheAppearance()
    {
        const auto draw = [] {
            QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            VarnelOrb::paint(painter, QRectF(5, 5, 50, 50));
            return image;
        };
        const QImage a = draw();
        // An opaque centre shows that something was drawn; without this, two blank images would
        // pass the comparison below.
        QCOMPARE(a.pixelColor(30, 30).alpha(), 255);
        QCOMPARE(draw(), a);
    }

    // A frame repaints what moves and leaves the rest of the window be: across the whole
    // animation no pixel outside the animated area ever changes, and that area is under a
    // fifth of the window.
    void framesRepaintTheAnimatedAreaOnly()
    {
        SplashView splash;
        splash.resize(800, 600);
        qreal seconds = 0;
        // The clock reads `seconds` by reference, so the loop below picks the moment to draw just
        // by assigning it.
        splash.setClock([&seconds] { return seconds; });
        const QRegion area = splash.animatedArea();
        // The rectangles of a QRegion do not overlap, so their sizes add up to the exact area. The
        // limit here is 480000 / 5 = 96000 pixels.
        qint64 covered = 0;
        for (const QRect& r : area)
            covered += qint64(r.width()) * r.height();
        QVERIFY2(covered * 5 < qint64(splash.width()) * splash.height(), qPrintable(QString::number(covered)));

        // The first frame, at 0 s, is the reference for all later ones. ARGB32 stores one QRgb per
        // pixel, which the scan line casts below rely on.
        const QImage first = splash.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        int framesThatMoved = 0;
        for (seconds = 0.1; seconds < 3.2; seconds += 0.1) {
            const QImage frame = splash.grab().toImage().convertToFormat(QImage::Format_ARGB32);
            bool moved = false;
            for (int y = 0; y < frame.height(); ++y) {
                const auto* now = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
                const auto* then = reinterpret_cast<const QRgb*>(first.constScanLine(y));
                // Rows equal to the reference are skipped whole, so the slower walk over single
                // pixels runs only where something changed.
                if (std::equal(now, now + frame.width(), then))
                    continue;
                for (int x = 0; x < frame.width(); ++x) {
                    if (now[x] == then[x])
                        continue;
                    // Image pixels are looked up directly in the widget's coordinates, which agree
                    // at a device pixel ratio of 1.
                    QVERIFY2(area.contains(QPoint(x, y)), qPrintable(QStringLiteral("(%1, %2) at %3 s").arg(x).arg(y).arg(seconds)));
                    moved = true;
                }
            }
            framesThatMoved += moved;
        }
        // Without this, a view that ignored the clock would draw equal frames and pass the check
        // above with nothing to compare. The loop draws a little over 30 frames, and more than 25
        // must differ from the first.
        QVERIFY(framesThatMoved > 25);

        // Shown, each tick asks for that area alone.
        QRegion painted;
        EventWatch watch(splash, [&painted](QEvent* event) {
            if (event->type() == QEvent::Paint)
                painted = static_cast<QPaintEvent*>(event)->region();
        });
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        // Showing the window has already painted it, so that region is discarded. The clock now
        // stands still at about 3.2 s, and the next paint to arrive is one the animation's tick
        // asked for.
        painted = QRegion();
        QTRY_VERIFY(!painted.isEmpty());
        QCOMPARE(painted, area);
    }

    void animatesOnlyWhileShown()
    {
        SplashView splash;
        splash.resize(400, 400);
        QVERIFY(!splash.isAnimating());
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QVERIFY(splash.isAnimating());
        // The state is read straight after the call, with no event loop in between, so hiding must
        // stop the animation at once.
        splash.hide();
        QVERIFY(!splash.isAnimating());
    }
};

QTEST_MAIN(TestSplashView)
#include "tst_SplashView.moc"
