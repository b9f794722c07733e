/*
 * Checks that code under test can tell loopback hosts from outside ones, and that requests to the
 * outside are cut off. A data table feeds host strings to the static host check, which needs no
 * setup. The last test installs the block for the process and then sends a real request through a
 * network access manager made afterwards, expecting an error instead of a reply.
 */
#include "Net/Http/LoopbackOnlyNetwork.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

class tst_LoopbackOnlyNetwork : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loopbackHosts_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("loopback");
        QTest::newRow("IPv4 loopback") << QStringLiteral("127.0.0.1") << true;
        QTest::newRow("anywhere in 127/8") << QStringLiteral("127.5.5.5") << true;
        QTest::newRow("IPv6 loopback") << QStringLiteral("::1") << true;
        QTest::newRow("localhost in capitals") << QStringLiteral("LOCALHOST") << true;
        QTest::newRow("a named host") << QStringLiteral("api.dicebear.com") << false;
        QTest::newRow("a private address") << QStringLiteral("10.0.0.1") << false;
        QTest::newRow("a name that starts like loopback") << QStringLiteral("127.0.0.1.example.com") << false;
        QTest::newRow("no host") << QString() << false;
    }
    void loopbackHosts()
    {
        QFETCH(QString, host);
        QFETCH(bool, loopback);
        QCOMPARE(LoopbackOnlyNetwork::isLoopbackHost(host), loopback);
    }

    // An outside address fails by itself, through the refusing proxy, with no answer from
    // anywhere beyond this machine.
    void anOutsideRequestFails()
    {
        LoopbackOnlyNetwork::install();
        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(QStringLiteral("https://api.dicebear.com/9.x/notionists/svg?seed=x")))));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        // wait() runs the event loop, which the request needs to progress; it returns false after
        // five seconds without the signal, so a hang fails here.
        QVERIFY(finished.wait(5000));
        QVERIFY(reply->error() != QNetworkReply::NoError);
        QVERIFY(!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()); // no server answered
        QVERIFY(reply->readAll().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_LoopbackOnlyNetwork)
#include "tst_LoopbackOnlyNetwork.moc"
