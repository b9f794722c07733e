// A list hidden in its parent holds its refresh back and makes it once it shows there, also
// while the window is not on screen; a list that shows, or stands alone, refreshes at once.

#include "Views/Widgets/SyncWhenShown.h"

#include <QTest>
#include <QWidget>

class TestSyncWhenShown : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aHiddenListRefreshesOnceItShows_data()
    {
        QTest::addColumn<bool>("windowShown");
        QTest::newRow("window not on screen") << false;
        QTest::newRow("window on screen") << true;
    }
    void aHiddenListRefreshesOnceItShows()
    {
        QFETCH(bool, windowShown);
        QWidget window;
        auto* list = new QWidget(&window);
        int syncs = 0;
        auto* whenShown = new SyncWhenShown(*list, [&syncs] { ++syncs; });
        list->show();
        if (windowShown)
            window.show();
        QVERIFY(!whenShown->defer());

        list->hide();
        QVERIFY(whenShown->defer());
        QVERIFY(whenShown->defer());
        QCOMPARE(syncs, 0);
        list->show();
        QCOMPARE(syncs, 1);
        // Shown again without a refresh held back: nothing to make.
        list->hide();
        list->show();
        QCOMPARE(syncs, 1);
    }

    void aListStandingAloneRefreshesAtOnce()
    {
        QWidget list;
        SyncWhenShown whenShown(list, [] {});
        QVERIFY(!whenShown.defer());
    }
};

QTEST_MAIN(TestSyncWhenShown)
#include "tst_SyncWhenShown.moc"
