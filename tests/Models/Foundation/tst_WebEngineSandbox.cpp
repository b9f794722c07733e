/*
 * Checks when the --no-sandbox switch is added to the Chromium flags of Qt WebEngine. switches()
 * tests the decision on given flags and a given user, and thisProcessDecidesFromItsUser() tests it
 * on the environment of the running process. In both, root ends up with the switch once and
 * another user's flags stay as they are.
 */
#include "Models/Foundation/WebEngineSandbox.h"

#include <QTest>

#include <unistd.h>

class TestWebEngineSandbox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void switches_data()
    {
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<bool>("root");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("root, no switches") << QByteArray() << true << QByteArray("--no-sandbox");
        QTest::newRow("root, others kept") << QByteArray("--enable-logging --v=1") << true
                                           << QByteArray("--enable-logging --v=1 --no-sandbox");
        // A tab separates switches as well as a space does. With the switch already present the
        // text is left untouched, tab included.
        QTest::newRow("root, already off") << QByteArray("--v=1\t--no-sandbox") << true << QByteArray("--v=1\t--no-sandbox");
        // A switch that only begins with the same words is another switch.
        QTest::newRow("root, a longer switch") << QByteArray("--no-sandbox-for-gpu") << true
                                               << QByteArray("--no-sandbox-for-gpu --no-sandbox");
        QTest::newRow("user, no switches") << QByteArray() << false << QByteArray();
        QTest::newRow("user, others kept") << QByteArray("--v=1") << false << QByteArray("--v=1");
    }

    void switches()
    {
        QFETCH(QByteArray, flags);
        QFETCH(bool, root);
        QFETCH(QByteArray, expected);
        QCOMPARE(WebEngineSandbox::switches(flags, root), expected);
    }

    void thisProcessDecidesFromItsUser()
    {
        // Set here so that the result does not depend on the flags the test was started with.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--v=1");
        WebEngineSandbox::decideForThisProcess();
        // The expected value follows the effective user, so the test can run as root or as an
        // ordinary user.
        QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), geteuid() == 0 ? QByteArray("--v=1 --no-sandbox") : QByteArray("--v=1"));
        // Deciding again changes nothing.
        const QByteArray once = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        WebEngineSandbox::decideForThisProcess();
        QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), once);
    }
};

QTEST_GUILESS_MAIN(TestWebEngineSandbox)
#include "tst_WebEngineSandbox.moc"
