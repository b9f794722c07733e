// Shift-to-talk on real key events through a window: a hold starts and its release stops,
// typing under it is unaffected, a combination starts nothing, and a view that leaves the
// screen stops watching without a stop.

#include "Views/Voice/ShiftToTalk.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

class tst_ShiftToTalk : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> window;
    QLineEdit* field = nullptr;
    QWidget* view = nullptr;
    ShiftToTalk* shift = nullptr;
    QStringList calls;

    QWindow* handle() const { return window->windowHandle(); }
    // Long enough for a pending start to have run.
    static void pastThreshold() { QTest::qWait(ShiftToTalk::thresholdMs * 2); }

private Q_SLOTS:
    void init()
    {
        calls.clear();
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        field = new QLineEdit;
        view = new QWidget;
        layout->addWidget(field);
        layout->addWidget(view);
        shift = new ShiftToTalk(
            view, [] { return true; }, [this] { calls << QStringLiteral("start"); },
            [this] { calls << QStringLiteral("stop"); });
        window->show();
        window->activateWindow();
        field->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(shift->isWatching());
    }
    void cleanup() { window.reset(); }

    void holdStartsReleaseStopsAndTypingPasses()
    {
        QTest::keyPress(handle(), Qt::Key_Shift);
        QTRY_COMPARE(calls, QStringList{QStringLiteral("start")});
        // Letters typed under the held Shift (a key click here would also release Shift).
        for (const auto& [key, text] : {std::pair(Qt::Key_A, "A"), std::pair(Qt::Key_B, "B")}) {
            QTest::sendKeyEvent(QTest::Press, handle(), key, QString::fromLatin1(text), Qt::ShiftModifier);
            QTest::sendKeyEvent(QTest::Release, handle(), key, QString::fromLatin1(text), Qt::NoModifier);
        }
        QCOMPARE(calls, QStringList{QStringLiteral("start")});
        QTest::keyRelease(handle(), Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(calls, (QStringList{QStringLiteral("start"), QStringLiteral("stop")}));
        QCOMPARE(field->text(), QStringLiteral("AB"));
    }

    void tapStartsNothing()
    {
        QTest::keyPress(handle(), Qt::Key_Shift);
        QTest::keyRelease(handle(), Qt::Key_Shift, Qt::ShiftModifier);
        pastThreshold();
        QCOMPARE(calls, QStringList());
    }

    void controlShiftStartsNothing()
    {
        QTest::keyPress(handle(), Qt::Key_Control);
        QTest::keyPress(handle(), Qt::Key_Shift, Qt::ControlModifier);
        pastThreshold();
        QTest::keyRelease(handle(), Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyRelease(handle(), Qt::Key_Control, Qt::ControlModifier);
        QCOMPARE(calls, QStringList());
    }

    // Hidden during a hold: no stop now or at the release, and no watching until shown again.
    void leavingTheScreenDuringAHold()
    {
        QTest::keyPress(handle(), Qt::Key_Shift);
        QTRY_COMPARE(calls, QStringList{QStringLiteral("start")});
        view->hide();
        QVERIFY(!shift->isWatching());
        QTest::keyRelease(handle(), Qt::Key_Shift, Qt::ShiftModifier);
        QTest::keyPress(handle(), Qt::Key_Shift);
        pastThreshold();
        QTest::keyRelease(handle(), Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(calls, QStringList{QStringLiteral("start")});
        view->show();
        QVERIFY(shift->isWatching());
    }
};

QTEST_MAIN(tst_ShiftToTalk)
#include "tst_ShiftToTalk.moc"
