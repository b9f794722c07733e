/*
 * Checks how Reachability judges an address and how waitUntilOnline() ends: true once the source
 * is online, false when its time runs out, an APIError when it is cancelled. Each source gets its
 * state from the constructor and setOnline(), so the results do not hang on the network of the
 * machine. Timers set before runTask() change that state, or cancel, while the wait is under way.
 */
#include "Core/Foundation/APIError.h"
#include "Net/Http/Reachability.h"

#include "TestSupport.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

class TestReachability : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loopbackNeverWaits_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("needsNetwork");
        QTest::newRow("IPv4 loopback") << "http://127.0.0.1:8787/api" << false;
        QTest::newRow("other 127/8 address") << "http://127.5.6.7/" << false;
        QTest::newRow("IPv6 loopback") << "http://[::1]:80/" << false;
        QTest::newRow("localhost") << "http://LocalHost:80/" << false;
        QTest::newRow("public host") << "https://api.example.com/" << true;
        QTest::newRow("private address") << "http://192.168.1.4/" << true;
        QTest::newRow("name that starts like loopback") << "http://127.0.0.1.example.com/" << true;
    }
    void loopbackNeverWaits()
    {
        QFETCH(QString, url);
        QFETCH(bool, needsNetwork);
        QCOMPARE(Reachability::needsNetwork(QUrl(url)), needsNetwork);
    }

    void onlineReturnsAtOnce()
    {
        Reachability source(true);
        QVERIFY(runTask(waitUntilOnline(source, 0ms)));
    }

    void waitsUntilBackOnline()
    {
        Reachability source(false);
        QTimer::singleShot(30ms, &source, [&source] { source.setOnline(true); });
        QVERIFY(runTask(waitUntilOnline(source, 10s)));
        QVERIFY(source.isOnline());
    }

    void anotherChangeDoesNotWake()
    {
        // Online and offline again before the waiter runs: it waits on to its deadline.
        Reachability source(false);
        QTimer::singleShot(10ms, &source, [&source] {
            source.setOnline(true);
            source.setOnline(false);
        });
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!runTask(waitUntilOnline(source, 80ms)));
        // The false result alone could also come from a wait that gave up at the brief change; the
        // clock shows that it lasted its full 80 ms.
        QVERIFY(clock.elapsed() >= 80);
    }

    void timeOutGivesFalse()
    {
        Reachability source(false);
        QVERIFY(!runTask(waitUntilOnline(source, 20ms)));
    }

    void cancellationThrows()
    {
        Reachability source(false);
        CancellationSource cancel;
        QTimer::singleShot(10ms, [&cancel] { cancel.cancel(); });
        try {
            // A limit of 0 ms does not end the wait at once: the source stays offline, and the
            // wait must still be pending when the cancel comes after 10 ms.
            runTask(waitUntilOnline(source, 0ms, cancel.token()));
            QFAIL("the wait should end as cancelled");
        } catch (const APIError& e) {
            QVERIFY(isCancellation(e));
        }
    }
};

QTEST_GUILESS_MAIN(TestReachability)
#include "tst_Reachability.moc"
