#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ToggleSwitch.h"

#include <QSignalSpy>
#include <QTest>

class TestToggleSwitch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A click and Space flip it and say so; the holder may set it back; the track is green
    // when on.
    void flipsByMouseAndKeyboard()
    {
        ToggleSwitch toggle;
        toggle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toggle));
        QCOMPARE(toggle.size(), QSize(ToggleSwitch::trackWidth, ToggleSwitch::trackHeight));
        QSignalSpy clicks(&toggle, &QAbstractButton::clicked);
        QTest::mouseClick(&toggle, Qt::LeftButton);
        QVERIFY(toggle.isChecked());
        QCOMPARE(clicks.count(), 1);
        const QImage on = toggle.grab().toImage();
        QCOMPARE(on.pixelColor(6, toggle.height() / 2), Theme::green.current());

        toggle.setFocus();
        QTest::keyClick(&toggle, Qt::Key_Space);
        QVERIFY(!toggle.isChecked());
        QCOMPARE(clicks.count(), 2);
        QVERIFY(toggle.focusPolicy() & Qt::TabFocus);

        // A flip its holder did not take snaps back.
        QTest::mouseClick(&toggle, Qt::LeftButton);
        toggle.setChecked(false);
        QVERIFY(!toggle.isChecked());
    }
};

QTEST_MAIN(TestToggleSwitch)
#include "tst_ToggleSwitch.moc"
