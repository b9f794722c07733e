/*
 * Checks the arithmetic that gives the side panel its width. reserve() takes the available width A
 * from SidePanelWidth::available and passes it to SidePanelWidth::reserve, so a row covers both
 * steps. In the rows a shown sidebar takes 280 off the window, M is the widest the panel may be
 * within A, and a preference is held between 360 and M as long as M is not the smaller.
 */
#include "Models/Foundation/SidePanelWidth.h"

#include <QTest>

// How much room the detail area leaves for the side panel.
class TestSidePanelWidth : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reserve_data()
    {
        QTest::addColumn<double>("windowWidth");
        QTest::addColumn<bool>("sidebarCollapsed");
        QTest::addColumn<double>("preferred");
        QTest::addColumn<bool>("hasContent");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<double>("reserve");
        // A = 1000 (sidebar shown): M = min(650, 560) = 560.
        QTest::newRow("the preference fits") << 1280.0 << false << 520.0 << true << false << 520.0;
        QTest::newRow("too narrow a preference is raised to 360") << 1280.0 << false << 200.0 << true << false << 360.0;
        QTest::newRow("too wide a preference is held at M") << 1280.0 << false << 900.0 << true << false << 560.0;
        // A = 500: M = 60, less than 360, so any preference gives M.
        QTest::newRow("a narrow area gives M whatever the preference") << 780.0 << false << 520.0 << true << false << 60.0;
        QTest::newRow("a narrow area, small preference") << 780.0 << false << 10.0 << true << false << 60.0;
        // 720 - 280 = 440, and at that width M is 0.
        QTest::newRow("440 points or less leave nothing") << 720.0 << false << 520.0 << true << false << 0.0;
        // 200 - 280 would be negative; A stops at 0, so nothing is reserved.
        QTest::newRow("narrower than the sidebar column") << 200.0 << false << 520.0 << true << false << 0.0;
        // A collapsed sidebar takes nothing off, so A = 1000, the same as for a window of 1280
        // with the sidebar shown.
        QTest::newRow("a collapsed sidebar gives the whole width") << 1000.0 << true << 520.0 << true << false << 520.0;
        // The preference of 520 would fit; being expanded is enough to bring the reserve to 0.
        QTest::newRow("an expanded panel reserves nothing") << 1280.0 << false << 520.0 << true << true << 0.0;
        QTest::newRow("no content reserves nothing") << 1280.0 << false << 520.0 << false << false << 0.0;
    }
    void reserve()
    {
        QFETCH(double, windowWidth);
        QFETCH(bool, sidebarCollapsed);
        QFETCH(double, preferred);
        QFETCH(bool, hasContent);
        QFETCH(bool, expanded);
        QFETCH(double, reserve);
        const double available = SidePanelWidth::available(windowWidth, sidebarCollapsed);
        QCOMPARE(SidePanelWidth::reserve(available, preferred, hasContent, expanded), reserve);
    }

    void availableWidthIsNeverNegative()
    {
        QCOMPARE(SidePanelWidth::available(200, false), 0.0);
        QCOMPARE(SidePanelWidth::available(200, true), 200.0);
        QCOMPARE(SidePanelWidth::maxWidth(0), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestSidePanelWidth)
#include "tst_SidePanelWidth.moc"
