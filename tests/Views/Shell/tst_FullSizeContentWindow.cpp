/*
 * Checks the probe that watches the window a view stands in: full-screen state goes to one
 * callback and button centres to the other, and either may be left empty. The window tests compare
 * the whole list of reports, so an extra report fails just as a missing one does. The centre tests
 * involve no shown window and hand measurements straight to the probe.
 */
#include "Views/Shell/FullSizeContentWindow.h"

#include <QResizeEvent>
#include <QTest>
#include <QWidget>

// What the main window learns about its window: full screen once per change, and
// title-bar button centres only within (2, 60) points and when they moved by more than
// 0.25 points.
class TestFullSizeContentWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fullScreenIsReportedOncePerChange()
    {
        QWidget window;
        auto* view = new QWidget(&window);
        QList<bool> reports;
        FullSizeContentWindow probe(view, {}, [&reports](bool fs) { reports.append(fs); });
        window.resize(800, 600);
        window.show();
        QCOMPARE(probe.window(), &window);
        // By the time the window is shown the state has been reported once, as false, with no
        // change behind it; the later lists keep it as their first entry.
        QCOMPARE(reports, QList<bool>{false});
        window.resize(900, 600);
        window.move(10, 10);
        QCOMPARE(reports, QList<bool>{false});
        window.showFullScreen();
        // The window system may apply full screen later than the call, so the list is polled.
        QTRY_COMPARE(reports, (QList<bool>{false, true}));
        // More window events in the same state report nothing.
        QResizeEvent resized(window.size(), window.size());
        QCoreApplication::sendEvent(&window, &resized);
        QEvent moved(QEvent::Move);
        QCoreApplication::sendEvent(&window, &moved);
        QCOMPARE(reports, (QList<bool>{false, true}));
        window.showNormal();
        QTRY_COMPARE(reports, (QList<bool>{false, true, false}));
    }

    void anotherWindowReportsAfresh()
    {
        QWidget first;
        QWidget second;
        auto* view = new QWidget(&first);
        QList<bool> reports;
        FullSizeContentWindow probe(view, {}, [&reports](bool fs) { reports.append(fs); });
        first.show();
        second.show();
        QCOMPARE(reports, QList<bool>{false});
        // Moves the view into another top-level window. setParent() also hides a widget, hence the
        // show() after it.
        view->setParent(&second);
        view->show();
        QCOMPARE(probe.window(), &second);
        // The same value again, for the new window.
        QCOMPARE(reports, (QList<bool>{false, false}));
        // Attaching the same window twice reports nothing more.
        probe.attach(&second);
        QCOMPARE(reports, (QList<bool>{false, false}));
    }

    void centreReports_data()
    {
        QTest::addColumn<QList<qreal>>("measured");
        QTest::addColumn<QList<qreal>>("reported");
        QTest::newRow("within the range") << QList<qreal>{14} << QList<qreal>{14};
        QTest::newRow("2 and 60 are outside") << QList<qreal>{2, 60, 1, 75} << QList<qreal>{};
        // The distance counts from the last reported centre, not the last measured one: 14.25 is
        // exactly 0.25 from 14 and is dropped, 14.1 too, while 14.3 is 0.3 away and passes.
        QTest::newRow("moves of 0.25 or less are dropped") << QList<qreal>{14, 14.25, 14.1, 14.3}
                                                           << QList<qreal>{14, 14.3};
    }
    void centreReports()
    {
        QFETCH(QList<qreal>, measured);
        QFETCH(QList<qreal>, reported);
        QWidget view;
        QList<qreal> reports;
        FullSizeContentWindow probe(&view, [&reports](qreal y) { reports.append(y); }, {});
        for (qreal y : measured)
            probe.reportCenter(y);
        QCOMPARE(reports, reported);
    }
};

QTEST_MAIN(TestFullSizeContentWindow)
#include "tst_FullSizeContentWindow.moc"
