// The link between a call and its page, without a browser: the page is started once
// whichever of "ready" and the session reply comes first, ended once, never started after
// the call was hung up, and its other messages reach the call. Also which addresses count
// as the page's own origin.

#include "App/Shell/VoiceWiring.h"
#include "TestSupport.h"

#include "ViewModels/Voice/CallPageBridge.h"
#include "ViewModels/Voice/VoiceCallModel.h"

#include <QSignalSpy>
#include <QTest>

namespace {
const std::string sessionReply =
    R"({"call_id":"c9","token":"tok","signed_url":"wss://vendor.invalid/s","dynamic_variables":{"name":"Ada"},"other":1})";
const QVariantMap ready{{QStringLiteral("type"), QStringLiteral("ready")}};
}

class tst_CallPageBridge : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<VoiceCallModel> call;
    std::unique_ptr<CallPageBridge> bridge;

    void openSession()
    {
        call->begin();
        QTRY_VERIFY(call->startRaw().has_value());
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        f->server.script("POST", "/api/v2/voice/session", {200, sessionReply});
        f->server.script("POST", "/api/v2/voice/end", {200, "{}"});
        call = std::make_unique<VoiceCallModel>(QStringLiteral("a1"), voiceCallServices(*f->client, VoiceCallModel::Clock{}));
        bridge = std::make_unique<CallPageBridge>(*call);
    }
    void cleanup()
    {
        bridge.reset();
        endAndDrain(call);
        f.reset();
    }

    // The page starts once, with the whole reply as data, in either order and however
    // often it says "ready"; it ends once however often the call is hung up.
    void startsOnceAndEndsOnce_data()
    {
        QTest::addColumn<bool>("readyFirst");
        QTest::newRow("ready, then the reply") << true;
        QTest::newRow("the reply, then ready") << false;
    }
    void startsOnceAndEndsOnce()
    {
        QFETCH(bool, readyFirst);
        QSignalSpy starts(bridge.get(), &CallPageBridge::pageStart);
        QSignalSpy ends(bridge.get(), &CallPageBridge::pageEnd);
        if (readyFirst) {
            bridge->post(ready);
            QCOMPARE(starts.size(), 0);
            openSession();
        } else {
            openSession();
            QCOMPARE(starts.size(), 0);
            bridge->post(ready);
        }
        QCOMPARE(starts.size(), 1);
        bridge->post(ready);
        QCOMPARE(starts.size(), 1);
        const QVariantMap session = starts.at(0).at(0).toMap();
        QCOMPARE(session.value(QStringLiteral("call_id")).toString(), QStringLiteral("c9"));
        QCOMPARE(session.value(QStringLiteral("signed_url")).toString(), QStringLiteral("wss://vendor.invalid/s"));
        QCOMPARE(session.value(QStringLiteral("dynamic_variables")).toMap().value(QStringLiteral("name")).toString(),
                 QStringLiteral("Ada"));
        QVERIFY(session.contains(QStringLiteral("other")));

        bridge->post({{QStringLiteral("type"), QStringLiteral("active")}});
        QCOMPARE(call->phase(), VoiceCallModel::Phase::active);
        QCOMPARE(ends.size(), 0);
        call->hangup();
        call->hangup();
        bridge->post({{QStringLiteral("type"), QStringLiteral("ended")}});
        QCOMPARE(ends.size(), 1);
        QCOMPARE(starts.size(), 1);
    }

    // A call hung up before its page was ready never starts the page; a failed session
    // leaves nothing to start.
    void neverStartsAnEndedCall_data()
    {
        QTest::addColumn<bool>("sessionFails");
        QTest::newRow("hung up before ready") << false;
        QTest::newRow("session failed") << true;
    }
    void neverStartsAnEndedCall()
    {
        QFETCH(bool, sessionFails);
        QSignalSpy starts(bridge.get(), &CallPageBridge::pageStart);
        QSignalSpy ends(bridge.get(), &CallPageBridge::pageEnd);
        if (sessionFails) {
            f->server.script("POST", "/api/v2/voice/session", {500, R"({"detail":"down"})"});
            call->begin();
            QTRY_COMPARE(call->phase(), VoiceCallModel::Phase::failed);
        } else {
            openSession();
            call->hangup();
            QCOMPARE(ends.size(), 1);
        }
        bridge->post(ready);
        QCOMPARE(starts.size(), 0);
    }

    // The page's messages other than "ready" are the call's; "error" fails it and ends the page.
    void pageErrorFailsTheCall()
    {
        QSignalSpy ends(bridge.get(), &CallPageBridge::pageEnd);
        openSession();
        bridge->post(ready);
        bridge->post({{QStringLiteral("type"), QStringLiteral("error")},
                      {QStringLiteral("message"), QStringLiteral("Microphone access denied")}});
        QCOMPARE(call->phase(), VoiceCallModel::Phase::failed);
        QCOMPARE(call->error(), QStringLiteral("Microphone access denied"));
        QCOMPARE(ends.size(), 1);
    }

    // Only the service's own scheme, host and port are the page's origin.
    void pageOrigin_data()
    {
        QTest::addColumn<QString>("path");   // appended to the service's address
        QTest::addColumn<QString>("address"); // used as it stands when not empty
        QTest::addColumn<bool>("own");
        QTest::newRow("the page itself") << "/_voice" << "" << true;
        QTest::newRow("the voice client") << "/voice-client/client.js" << "" << true;
        QTest::newRow("another host") << "" << "https://vendor.example/x" << false;
        QTest::newRow("another port") << "" << "http://127.0.0.1:1/_voice" << false;
        QTest::newRow("another scheme") << "" << "ftp://127.0.0.1/_voice" << false;
        QTest::newRow("data") << "" << "data:text/html,hi" << false;
    }
    void pageOrigin()
    {
        QFETCH(QString, path);
        QFETCH(QString, address);
        QFETCH(bool, own);
        const QUrl url = address.isEmpty() ? QUrl(f->baseURL().toString() + path) : QUrl(address);
        QCOMPARE(bridge->isPageOrigin(url), own);
        QVERIFY(bridge->isPageOrigin(bridge->pageAddress()));
    }
};

QTEST_GUILESS_MAIN(tst_CallPageBridge)
#include "tst_CallPageBridge.moc"
