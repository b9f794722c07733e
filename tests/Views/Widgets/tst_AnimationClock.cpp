// The animations the interface draws itself read one replaceable clock: with it standing
// still, a spinner and the typing dots draw the same picture whenever they are drawn, and
// they move on exactly as far as the clock does.
#include "Views/Transcript/TypingDots.h"
#include "Views/Widgets/ActivitySpinner.h"
#include "Views/Widgets/AnimationClock.h"

#include <QImage>
#include <QTest>

namespace {

QImage drawn(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

} // namespace

class TestAnimationClock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { AnimationClock::setSource({}); }

    void readsTheSourceItIsGiven()
    {
        qint64 now = 5000;
        AnimationClock::setSource([&now] { return now; });
        AnimationClock clock;
        QVERIFY(!clock.isValid());
        clock.start();
        QVERIFY(clock.isValid());
        QCOMPARE(clock.elapsed(), 0);
        now += 250;
        QCOMPARE(clock.elapsed(), 250);
    }

    void spinnerAndDotsFollowTheClockAlone_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("quarterMs"); // a step that changes the picture
        QTest::addColumn<int>("roundMs");   // a whole round: the picture comes back
        QTest::newRow("spinner") << 0 << 250 << 1000;
        QTest::newRow("typing dots") << 1 << 250 << 1000;
    }

    void spinnerAndDotsFollowTheClockAlone()
    {
        QFETCH(int, kind);
        QFETCH(int, quarterMs);
        QFETCH(int, roundMs);
        qint64 now = 1000;
        AnimationClock::setSource([&now] { return now; });
        auto make = [kind]() -> std::unique_ptr<QWidget> {
            if (kind == 0)
                return std::make_unique<ActivitySpinner>(32);
            return std::make_unique<TypingDots>();
        };
        std::unique_ptr<QWidget> first = make();
        first->show();
        QVERIFY(QTest::qWaitForWindowExposed(first.get()));
        QTest::qWait(120); // real time passes; the pictures must not move with it
        std::unique_ptr<QWidget> second = make();
        second->show();
        QVERIFY(QTest::qWaitForWindowExposed(second.get()));
        now += roundMs; // past the dots' staggered start, into their repeating round
        const QImage start = drawn(*first);
        QTest::qWait(120);
        QCOMPARE(drawn(*first), start);
        QCOMPARE(drawn(*second), start);

        now += quarterMs;
        QVERIFY(drawn(*first) != start);
        now += roundMs - quarterMs;
        QCOMPARE(drawn(*first), start);
    }
};

QTEST_MAIN(TestAnimationClock)
#include "tst_AnimationClock.moc"
