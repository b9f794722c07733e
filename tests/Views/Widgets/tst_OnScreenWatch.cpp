// Whether a widget is on screen, followed through what its ancestors do: a list scrolled
// past it, a hidden parent, a page of a stack that is not current, a minimised window, a
// new parent; and the animation timer that runs only then.
#include "Views/Widgets/OnScreenTimer.h"
#include "Views/Widgets/OnScreenWatch.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window with a scroll area 200 × 100 over a column 1,000 high, and a 20 × 20 widget in
// that column at a height of the test's choosing; beside it, a stack of two pages.
struct Scene {
    QWidget window;
    QScrollArea* scroll = new QScrollArea(&window);
    QWidget* column = new QWidget;
    QWidget* target = new QWidget(column);
    QStackedWidget* stack = new QStackedWidget(&window);
    QWidget* shownPage = new QWidget;
    QWidget* otherPage = new QWidget;

    explicit Scene(int targetY)
    {
        window.resize(400, 300);
        scroll->setGeometry(0, 0, 200, 100);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        column->resize(200, 1000);
        scroll->setWidget(column);
        target->setGeometry(0, targetY, 20, 20);
        stack->setGeometry(200, 0, 200, 300);
        stack->addWidget(shownPage);
        stack->addWidget(otherPage);
    }
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    void scrollTo(int y) { scroll->verticalScrollBar()->setValue(y); }
};

} // namespace

class TestOnScreenWatch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void followsWhatHidesTheWidget_data()
    {
        QTest::addColumn<int>("targetY");
        QTest::addColumn<QString>("then"); // what happens once the window is on screen
        QTest::addColumn<bool>("onScreen");
        QTest::newRow("in view") << 10 << "" << true;
        QTest::newRow("below the viewport") << 500 << "" << false;
        QTest::newRow("one pixel in view") << 99 << "" << true;
        QTest::newRow("scrolled into view") << 500 << "scroll to 450" << true;
        QTest::newRow("scrolled past it") << 10 << "scroll to 450" << false;
        QTest::newRow("the list hidden") << 10 << "hide the list" << false;
        QTest::newRow("the list squeezed to nothing") << 10 << "squeeze the list" << false;
        QTest::newRow("the window minimised") << 10 << "minimise" << false;
        QTest::newRow("on the stack's current page") << 10 << "onto the current page" << true;
        QTest::newRow("on a page behind it") << 10 << "onto the other page" << false;
    }
    void followsWhatHidesTheWidget()
    {
        QFETCH(int, targetY);
        QFETCH(QString, then);
        QFETCH(bool, onScreen);
        Scene scene(targetY);
        OnScreenWatch watch(*scene.target);
        QVERIFY(!watch.isOnScreen()); // not shown yet
        QVERIFY(scene.show());
        if (then == QLatin1String("scroll to 450"))
            scene.scrollTo(450);
        else if (then == QLatin1String("hide the list"))
            scene.scroll->hide();
        else if (then == QLatin1String("squeeze the list"))
            scene.scroll->resize(0, 100);
        else if (then == QLatin1String("minimise"))
            scene.window.showMinimized();
        else if (then == QLatin1String("onto the current page"))
            scene.target->setParent(scene.shownPage);
        else if (then == QLatin1String("onto the other page"))
            scene.target->setParent(scene.otherPage);
        if (then.startsWith(QLatin1String("onto")))
            scene.target->show();
        QCOMPARE(watch.isOnScreen(), onScreen);
        QCOMPARE(OnScreenWatch::isOnScreen(*scene.target), onScreen);
    }

    // Each change is told once, and the watch follows the ancestors the widget has now.
    void toldOfEachChangeUnderANewParent()
    {
        Scene scene(10);
        QScrollArea other(&scene.window);
        other.setGeometry(0, 150, 200, 100);
        auto* column = new QWidget;
        column->resize(200, 1000);
        other.setWidget(column);
        OnScreenWatch watch(*scene.target);
        QSignalSpy changes(&watch, &OnScreenWatch::onScreenChanged);
        QVERIFY(scene.show());
        QCOMPARE(changes.size(), 1);

        scene.target->setParent(column);
        scene.target->move(0, 500);
        scene.target->show();
        QVERIFY(!watch.isOnScreen());
        other.verticalScrollBar()->setValue(450); // the new list brings it into view
        QVERIFY(watch.isOnScreen());
        scene.scrollTo(900); // the old list no longer matters
        QVERIFY(watch.isOnScreen());
        other.verticalScrollBar()->setValue(0);
        QVERIFY(!watch.isOnScreen());
        QCOMPARE(changes.size(), 4);
        QCOMPARE(changes.at(3).at(0).toBool(), false);
    }

    // The timer runs only while started and on screen, and ticks at once when it resumes.
    void timerRunsOnlyOnScreen()
    {
        Scene scene(10);
        int ticks = 0;
        OnScreenTimer timer(*scene.target, 1000, [&] { ++ticks; });
        timer.start();
        QVERIFY(timer.isStarted());
        QVERIFY(!timer.isActive());
        QCOMPARE(ticks, 0);
        QVERIFY(scene.show());
        QVERIFY(timer.isActive());
        QCOMPARE(ticks, 1);
        scene.scrollTo(450);
        QVERIFY(!timer.isActive());
        scene.scrollTo(0);
        QVERIFY(timer.isActive());
        QCOMPARE(ticks, 2);
        timer.stop();
        QVERIFY(!timer.isActive());
        scene.scrollTo(450);
        scene.scrollTo(0);
        QVERIFY(!timer.isActive());
        QCOMPARE(ticks, 2);
    }
};

QTEST_MAIN(TestOnScreenWatch)
#include "tst_OnScreenWatch.moc"
