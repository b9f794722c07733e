/*
 * Checks the dots' scale as a pure function of index and time, then the widget itself: its fixed
 * size, an animation that runs only while it is shown, and the colour it paints.
 */
#include "Views/Widgets/Theme.h"
#include "Views/Transcript/TypingDots.h"

#include <QImage>
#include <QTest>

class TestTypingDots : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scale_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<qreal>("seconds");
        QTest::addColumn<qreal>("expected");
        // Each dot goes from 0.7 to 2.3 and back in one second, starting 0.2 s after the dot
        // before it: the third starts at 0.4 s, peaks at 0.9 s and rests again at 1.4 s.
        QTest::newRow("rest at start") << 0 << 0.0 << 0.7;
        QTest::newRow("first fully stretched") << 0 << 0.5 << 2.3;
        QTest::newRow("first back at rest") << 0 << 1.0 << 0.7;
        QTest::newRow("first stretched again") << 0 << 1.5 << 2.3;
        QTest::newRow("first halfway") << 0 << 0.25 << 1.5;
        QTest::newRow("second waits 0.2 s") << 1 << 0.2 << 0.7;
        QTest::newRow("second stretched at 0.7 s") << 1 << 0.7 << 2.3;
        QTest::newRow("third still resting at 0.4 s") << 2 << 0.4 << 0.7;
        QTest::newRow("third stretched at 0.9 s") << 2 << 0.9 << 2.3;
        QTest::newRow("third back at 1.4 s") << 2 << 1.4 << 0.7;
    }
    void scale()
    {
        QFETCH(int, index);
        QFETCH(qreal, seconds);
        QFETCH(qreal, expected);
        QVERIFY2(qAbs(TypingDots::dotScale(index, seconds) - expected) < 0.01,
                 qPrintable(QString::number(TypingDots::dotScale(index, seconds))));
    }

    void scaleStaysInRange()
    {
        // The 0.013 s step does not divide the one-second cycle evenly, so successive cycles are
        // sampled at different points, and the later dots are also sampled before their start.
        for (int index = 0; index < 3; ++index)
            for (qreal t = 0; t < 3.0; t += 0.013) {
                const qreal s = TypingDots::dotScale(index, t);
                QVERIFY(s >= 0.7 - 1e-6 && s <= 2.3 + 1e-6);
            }
    }

    // The row keeps one height, tall enough for a fully stretched dot, so nothing around it moves.
    void fixedHeight()
    {
        TypingDots dots;
        // A dot 7 wide stretched by 2.3 needs 16.1.
        QVERIFY(dots.height() >= 16.1);
        QCOMPARE(dots.minimumHeight(), dots.maximumHeight());
        QCOMPARE(dots.width(), 3 * 7 + 2 * 5);
        QCOMPARE(dots.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    }

    void animatesOnlyOnScreen()
    {
        TypingDots dots;
        QVERIFY(!dots.isAnimating());
        dots.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dots));
        QVERIFY(dots.isAnimating());
        dots.hide();
        QVERIFY(!dots.isAnimating());
    }

    void dotsUseTheTypingColour()
    {
        Theme::setApplicationAppearance(Appearance::Dark);
        TypingDots dots;
        QImage image(dots.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has uninitialised pixels, so it is cleared before painting.
        image.fill(Qt::transparent);
        // Renders without showing the widget; x = 3 is the middle column of the first dot, which
        // spans 0 to 6.
        dots.render(&image);
        // The centre of the first dot.
        QCOMPARE(image.pixelColor(3, image.height() / 2).rgb(), QColor(0x8E, 0x8E, 0x8E).rgb());
        Theme::setApplicationAppearance(Appearance::Light);
    }
};

QTEST_MAIN(TestTypingDots)
#include "tst_TypingDots.moc"
