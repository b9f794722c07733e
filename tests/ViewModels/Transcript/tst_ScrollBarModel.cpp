/*
 * Checks how scroll offset, content height and viewport height become a scrollable flag, a
 * progress and a thumb share, first as a table of single measurements on new models, then as a
 * sequence on one model that counts change signals.
 */
#include "ViewModels/Transcript/ScrollBarModel.h"

#include <QSignalSpy>
#include <QTest>

class TestScrollBarModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void apply_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("content");
        QTest::addColumn<double>("viewport");
        QTest::addColumn<bool>("scrollable");
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("thumb");

        // A new model's progress and thumb are both 1.0, so this row sees them untouched.
        QTest::newRow("24 taller: not scrollable, values kept") << 0.0 << 624.0 << 600.0 << false << 1.0 << 1.0;
        // The thumb is viewport over content: 600 / 625 = 0.96.
        QTest::newRow("25 taller: scrollable") << 0.0 << 625.0 << 600.0 << true << 0.0 << 0.96;
        QTest::newRow("half way") << 600.0 << 1800.0 << 600.0 << true << 0.5 << 1.0 / 3.0;
        // 600 / 20000 would be 0.03; the floor lifts it to 0.06.
        QTest::newRow("long content: the thumb's floor") << 0.0 << 20000.0 << 600.0 << true << 0.0 << 0.06;
        // 1500 / (1800 - 600) = 1.25, cut to 1.0.
        QTest::newRow("overscrolled: clamped") << 1500.0 << 1800.0 << 600.0 << true << 1.0 << 1.0 / 3.0;
    }
    void apply()
    {
        QFETCH(double, offset);
        QFETCH(double, content);
        QFETCH(double, viewport);
        QFETCH(bool, scrollable);
        QFETCH(double, progress);
        QFETCH(double, thumb);
        ScrollBarModel model;
        model.apply({offset, content}, viewport);
        QCOMPARE(model.scrollable(), scrollable);
        // An absolute tolerance also works where the expected value is 0.0, unlike a relative
        // comparison.
        QVERIFY(qAbs(model.progress() - progress) < 1e-9);
        QVERIFY(qAbs(model.thumb() - thumb) < 1e-9);
    }

    // Sub-pixel noise changes nothing and wakes no observer; a real change does.
    void changesOnlyPastTheThreshold()
    {
        ScrollBarModel model;
        model.apply({600, 1800}, 600);
        // Spying starts after the first measurement, so its own changes are not counted.
        QSignalSpy progress(&model, &ScrollBarModel::progressChanged);
        QSignalSpy thumb(&model, &ScrollBarModel::thumbChanged);
        QSignalSpy scrollable(&model, &ScrollBarModel::scrollableChanged);
        model.apply({601, 1800}, 600);   // progress moves by under 0.001
        model.apply({600, 1801}, 600);   // thumb moves by under 0.001
        QCOMPARE(progress.count(), 0);
        QCOMPARE(thumb.count(), 0);
        QCOMPARE(model.progress(), 0.5);
        // 603 / 1200 = 0.5025, which is 0.0025 past the stored 0.5.
        model.apply({603, 1800}, 600);
        QCOMPARE(progress.count(), 1);
        QCOMPARE(model.progress(), 603.0 / 1200.0);
        QCOMPARE(scrollable.count(), 0);
        // Only 10 taller than the viewport, so the flag flips, while offset 0 does not reset
        // progress.
        model.apply({0, 610}, 600);
        QCOMPARE(scrollable.count(), 1);
        QCOMPARE(model.progress(), 603.0 / 1200.0); // kept while not scrollable
    }
};

QTEST_GUILESS_MAIN(TestScrollBarModel)
#include "tst_ScrollBarModel.moc"
