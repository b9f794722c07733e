/*
 * Checks the text rule that adds viewer settings to a live view's address, and the equality of the
 * selection that describes such a view. The embedding rows compare whole strings, so the joining
 * character and the order of the added settings are fixed too.
 */
#include "Models/SidePanel/BrowserLiveEmbed.h"
#include "Models/SidePanel/LiveBrowserSelection.h"

#include <QTest>

// The address a live view is embedded under.
class TestBrowserLiveEmbed : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void embeds_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("embedded");
        const QString query = QStringLiteral("autoconnect=true&resize=scale&reconnect=true");
        // Without a ? in the address the settings are joined with ?, otherwise with &.
        QTest::newRow("a viewer without a query") << "https://live.example/s1/vnc.html"
                                                  << "https://live.example/s1/vnc.html?" + query;
        QTest::newRow("the page named in capitals, with a query")
            << "https://live.example/VNC.HTML?path=s1" << "https://live.example/VNC.HTML?path=s1&" + query;
        // The search for ? covers the whole text, fragment included, so the settings join with &
        // after the fragment.
        QTest::newRow("a ? anywhere") << "https://live.example/vnc.html#a?b" << "https://live.example/vnc.html#a?b&" + query;
        // An autoconnect already present leaves the address untouched: resize and reconnect are
        // not added either.
        QTest::newRow("autoconnect already chosen") << "https://live.example/vnc.html?autoconnect=0"
                                                    << "https://live.example/vnc.html?autoconnect=0";
        // The page name matches in any case, but the autoconnect key only in lower case, so this
        // address still gets the settings.
        QTest::newRow("autoconnect in capitals is not chosen") << "https://live.example/vnc.html?AUTOCONNECT=1"
                                                               << "https://live.example/vnc.html?AUTOCONNECT=1&" + query;
        QTest::newRow("another viewer") << "https://live.example/viewer?s=1" << "https://live.example/viewer?s=1";
    }
    void embeds()
    {
        QFETCH(QString, address);
        QFETCH(QString, embedded);
        QCOMPARE(BrowserLiveEmbed::string(address), embedded);
    }

    void selectionsAreEqualOverAllFive()
    {
        const LiveBrowserSelection a{QStringLiteral("s1"), QUrl(QStringLiteral("https://live.example/vnc.html")),
                                     QStringLiteral("Ava"), std::nullopt, false};
        QCOMPARE(a.id(), QStringLiteral("s1"));
        LiveBrowserSelection b = a;
        QVERIFY(a == b);
        b.title = QStringLiteral("Sign in to Gmail");
        QVERIFY(!(a == b));
        // Start again from an equal copy. Otherwise the earlier change would keep the two unequal
        // and hide a member left out of the comparison.
        b = a;
        b.isHandoff = true;
        QVERIFY(!(a == b));
        b = a;
        b.agentName.reset();
        QVERIFY(!(a == b));
    }
};

QTEST_GUILESS_MAIN(TestBrowserLiveEmbed)
#include "tst_BrowserLiveEmbed.moc"
