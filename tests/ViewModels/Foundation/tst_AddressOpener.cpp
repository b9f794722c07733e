/*
 * Hands web, non-web and malformed addresses to the process-wide opener hook and checks both the
 * returned answer and what the hook received.
 */
#include "ViewModels/Foundation/AddressOpener.h"

#include <QTest>

class TestAddressOpener : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The opener outlives a test function, and the one set below captures a local list by
    // reference, so it must go before the next row.
    void cleanup() { AddressOpener::setOpener({}); }

    void onlyWebAddressesOpen_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://example.com/a?b=1#c" << true;
        QTest::newRow("http, capital scheme") << "HTTP://example.com" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
        QTest::newRow("mailto") << "mailto:a@example.com" << false;
        QTest::newRow("relative") << "/settings" << false;
        // The scheme alone would pass here; the missing host has to refuse it.
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyWebAddressesOpen()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        QList<QUrl> handed;
        AddressOpener::setOpener([&](const QUrl& url) { handed.append(url); });
        const QUrl url(address);
        QCOMPARE(AddressOpener::open(url), opens);
        QCOMPARE(handed.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(handed.first(), url);
    }

    void withoutOpenerNothingOpens()
    {
        // The table shows an https address like this opening, so only the absent opener can
        // explain the refusal.
        QVERIFY(!AddressOpener::open(QUrl(QStringLiteral("https://example.com"))));
    }
};

QTEST_MAIN(TestAddressOpener)
#include "tst_AddressOpener.moc"
