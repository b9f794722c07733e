// The voice call window: its texts, running time and ring in each phase, and whole calls in
// a real web page against the stand-in service and its voice vendor client: the page starts,
// the call turns active and follows the vendor's turns, and it ends by the hang-up button or
// by the session's cap, the page's conversation and the service's session ended with it.
// Also what the call page may do: capture audio for its own origin only, and stay there.

#include "App/Shell/VoiceWiring.h"
#include "StandInFixture.h"
#include "StandInVoiceRoutes.h"
#include "TestSupport.h"
#include "WebEngineTestSupport.h"

#include "ViewModels/Voice/CallPageBridge.h"
#include "ViewModels/Voice/VoiceCallModel.h"
#include "Views/Web/CallWebView.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Voice/VoiceCallView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineProfile>

namespace {

// A session of one second, whose signed address the stand-in's client takes.
const std::string cappedSession = "{\"call_id\":\"capped\",\"token\":\"t\",\"signed_url\":\"wss://voice.invalid/capped\","
                                  "\"max_duration_secs\":1}";

constexpr int pageTimeoutMs = 30'000; // a cold browser start on a busy machine

QVariantMap message(const char* json)
{
    return QJsonDocument::fromJson(json).object().toVariantMap();
}

// What a script evaluates to in the page.
QVariant evaluate(QWebEnginePage& page, const QString& script)
{
    QVariant result;
    bool done = false;
    page.runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, pageTimeoutMs))
        qWarning("the page did not answer");
    return result;
}

} // namespace

class tst_VoiceCallView : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    std::unique_ptr<VoiceCallView> view;

    void makeView(QString agent = QStringLiteral("agent-1"))
    {
        view = std::make_unique<VoiceCallView>(QStringLiteral("Ada Fischer"), std::nullopt,
                                               new VoiceCallModel(agent, voiceCallServices(*f->client, VoiceCallModel::Clock{})));
    }
    QString label(const char* name) const { return view->findChild<ThemedLabel*>(QLatin1String(name))->text(); }
    bool labelShown(const char* name) const { return view->findChild<ThemedLabel*>(QLatin1String(name))->isVisibleTo(view.get()); }
    CallWebView& callPage() const { return *qobject_cast<CallWebView*>(view->callPage()); }
    std::vector<RecordedRequest> ends() const { return f->server.requests("POST", "/api/v2/voice/end"); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
    }
    void cleanup()
    {
        endAndDrain(view);
        f.reset();
    }

    void timeString_data()
    {
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << "00:00";
        QTest::newRow("65 s") << qint64(65) << "01:05";
        QTest::newRow("past an hour") << qint64(3725) << "62:05";
    }
    void timeString()
    {
        QFETCH(qint64, elapsed);
        QFETCH(QString, text);
        QCOMPARE(VoiceCallView::timeString(elapsed), text);
    }

    // What the window shows in each phase (the call driven by page messages alone).
    void phases_data()
    {
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("timeShown");
        QTest::addColumn<qreal>("ringOpacity");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("connecting") << QStringList{} << "Connecting…" << false << 0.0 << "Hang up";
        QTest::newRow("active, listening") << QStringList{R"({"type":"active"})"} << "Listening…" << true << 0.9 << "Hang up";
        QTest::newRow("speaking before active") << QStringList{R"({"type":"mode","mode":"speaking"})"} << "Connecting…"
                                                << false << 0.0 << "Hang up";
        QTest::newRow("failed") << QStringList{R"({"type":"active"})", R"({"type":"error","message":"Line dropped"})"}
                                << "Call failed" << false << 0.0 << "Close";
    }
    void phases()
    {
        QFETCH(QStringList, messages);
        QFETCH(QString, status);
        QFETCH(bool, timeShown);
        QFETCH(qreal, ringOpacity);
        QFETCH(QString, tooltip);
        makeView();
        for (const QString& json : messages)
            view->call().handle(message(json.toUtf8().constData()));
        QCOMPARE(label("callStatus"), status);
        QCOMPARE(labelShown("callTime"), timeShown);
        QCOMPARE(label("callTime"), QStringLiteral("00:00"));
        QCOMPARE(view->ringOpacity(), ringOpacity);
        QCOMPARE(view->ringScale(), 1.0);
        QCOMPARE(view->hangUpButton()->toolTip(), tooltip);
        QCOMPARE(labelShown("callError"), status == QLatin1String("Call failed"));
    }

    // A whole call in a real page: started once with the session, active, following the
    // vendor's turns, and ended by the button or by the cap. Either way the window closes,
    // the vendor's conversation is ended and the service's session is ended once.
    void wholeCall_data()
    {
        QTest::addColumn<bool>("byCap");
        QTest::newRow("hang-up button") << false;
        QTest::newRow("session cap") << true;
    }
    void wholeCall()
    {
        QFETCH(bool, byCap);
        if (byCap)
            f->server.script("POST", "/api/v2/voice/session",
                             {200, cappedSession});
        makeView();
        view->show();
        QTRY_COMPARE_WITH_TIMEOUT(view->call().phase(), VoiceCallModel::Phase::active, pageTimeoutMs);
        const QString callId = view->call().callId().value_or(QString());
        QWebEnginePage& page = callPage().page();
        // The signed address is tried first and connects.
        QCOMPARE(evaluate(page, QStringLiteral("JSON.stringify(window.__standInVoice.sessions)")).toString(),
                 QStringLiteral(R"([{"transport":"websocket","callId":"%1"}])").arg(callId));
        if (byCap) {
            QTRY_VERIFY_WITH_TIMEOUT(!view->isVisible(), 5'000);
            QVERIFY(view->call().elapsed() >= view->call().maxSecs()); // the tick that reached the cap
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(view->speaking(), 5'000);
            QCOMPARE(label("callStatus"), QStringLiteral("Speaking…"));
            QTest::mouseClick(view->hangUpButton(), Qt::LeftButton);
            QVERIFY(!view->isVisible());
        }
        QCOMPARE(view->call().phase(), VoiceCallModel::Phase::ended);
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(page, QStringLiteral("window.__standInVoice.ended")).toInt(), 1, 5'000);
        QTRY_COMPARE(ends().size(), size_t(1));
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(ends().at(0).body)).object().value(QStringLiteral("call_id")).toString(),
                 callId);
        // The page ran without the app's session: its requests carried no cookie.
        const auto clientLoads = f->server.requests("GET", StandInVoice::clientModulePath);
        QCOMPARE(clientLoads.size(), size_t(1));
        QCOMPARE(clientLoads.at(0).header("Cookie"), std::string());
        QVERIFY(callPage().profile().isOffTheRecord());
    }

    // How the page connects with what the session gives: the signed address first, the
    // token when that fails, and the texts of a start that cannot connect.
    void pageConnects_data()
    {
        QTest::addColumn<QString>("session");
        QTest::addColumn<VoiceCallModel::Phase>("phase");
        QTest::addColumn<QString>("error");      // empty: none
        QTest::addColumn<QString>("transports"); // of the sessions the vendor's client opened
        using P = VoiceCallModel::Phase;
        QTest::newRow("token only") << "{\"call_id\":\"c1\",\"token\":\"t\"}" << P::active << "" << "webrtc";
        QTest::newRow("signed address fails, token connects")
            << "{\"call_id\":\"c1\",\"token\":\"t\",\"signed_url\":\"wss://voice.invalid/unreachable\"}" << P::active << ""
            << "webrtc";
        QTest::newRow("neither") << "{\"call_id\":\"c1\",\"token\":\"\"}" << P::failed << "Could not connect the call" << "";
        QTest::newRow("microphone refused") << "{\"call_id\":\"c1\",\"token\":\"refused-microphone\"}" << P::failed
                                            << "Microphone access denied" << "";
    }
    void pageConnects()
    {
        QFETCH(QString, session);
        QFETCH(VoiceCallModel::Phase, phase);
        QFETCH(QString, error);
        QFETCH(QString, transports);
        f->server.script("POST", "/api/v2/voice/session", {200, session.toStdString()});
        makeView();
        view->show();
        QTRY_VERIFY_WITH_TIMEOUT(view->call().phase() != VoiceCallModel::Phase::connecting, pageTimeoutMs);
        QCOMPARE(view->call().phase(), phase);
        QCOMPARE(view->call().error().value_or(QString()), error);
        const QString opened = evaluate(callPage().page(),
                                        QStringLiteral("(window.__standInVoice ? window.__standInVoice.sessions : [])"
                                                       ".map((s) => s.transport).join()"))
                                   .toString();
        QCOMPARE(opened, transports);
    }

    // A session that does not open: the page is never started, and the window stays open
    // with the error until the button closes it. The page refuses to go elsewhere.
    void failedSessionKeepsTheWindow()
    {
        f->server.script("POST", "/api/v2/voice/session", {503, R"({"error":"Voice is resting"})"});
        makeView();
        view->show();
        QTRY_COMPARE(view->call().phase(), VoiceCallModel::Phase::failed);
        QCOMPARE(label("callStatus"), QStringLiteral("Call failed"));
        QCOMPARE(label("callError"), QStringLiteral("Voice is resting"));
        QVERIFY(labelShown("callError"));
        QCOMPARE(view->hangUpButton()->toolTip(), QStringLiteral("Close"));
        // The page comes up and says "ready"; nothing starts it.
        QWebEnginePage& page = callPage().page();
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(page, QStringLiteral("typeof window.__start")).toString(), QStringLiteral("function"),
                                  pageTimeoutMs);
        QCOMPARE(evaluate(page, QStringLiteral("window.__standInVoice === undefined")).toBool(), true);
        QSignalSpy loads(&page, &QWebEnginePage::loadFinished);
        evaluate(page, QStringLiteral("location.href = 'https://elsewhere.example/'; 1"));
        // The page does not leave its origin.
        QVERIFY(loads.wait(pageTimeoutMs));
        QCOMPARE(loads.at(0).at(0).toBool(), false);
        QCOMPARE(page.url().host(), f->baseURL().host());
        QCOMPARE(page.url().port(), f->baseURL().port());
        QCOMPARE(evaluate(page, QStringLiteral("typeof window.__end")).toString(), QStringLiteral("function"));
        QVERIFY(view->isVisible());
        QTest::mouseClick(view->hangUpButton(), Qt::LeftButton);
        QVERIFY(!view->isVisible());
        QCOMPARE(view->call().phase(), VoiceCallModel::Phase::failed);
    }

    // The page may capture audio for its own origin only, and may not leave it.
    void pagePolicy_data()
    {
        QTest::addColumn<QString>("address"); // a path: on the service
        QTest::addColumn<bool>("audio");
        QTest::addColumn<bool>("camera");
        QTest::addColumn<bool>("navigation");
        QTest::newRow("own origin") << "/_voice" << true << false << true;
        QTest::newRow("another site") << "https://elsewhere.example/" << false << false << false;
        QTest::newRow("another port") << "http://127.0.0.1:9/" << false << false << false;
        QTest::newRow("a file") << "file:///etc/passwd" << false << false << false;
    }
    void pagePolicy()
    {
        QFETCH(QString, address);
        QFETCH(bool, audio);
        QFETCH(bool, camera);
        QFETCH(bool, navigation);
        makeView();
        CallPageBridge bridge(view->call());
        CallWebView callPage(bridge);
        const QUrl url = address.startsWith(QLatin1Char('/')) ? f->baseURL().resolved(QUrl(address)) : QUrl(address);
        const auto granted = QWebEnginePage::PermissionGrantedByUser;
        QCOMPARE(callPage.permissionFor(url, QWebEnginePage::MediaAudioCapture) == granted, audio);
        QCOMPARE(callPage.permissionFor(url, QWebEnginePage::MediaVideoCapture) == granted, camera);
        QCOMPARE(callPage.permissionFor(url, QWebEnginePage::MediaAudioVideoCapture) == granted, camera);
        QCOMPARE(callPage.allowsNavigation(url), navigation);
    }
};

int main(int argc, char** argv)
{
    prepareWebEngineForTests();
    QApplication app(argc, argv);
    tst_VoiceCallView test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_VoiceCallView.moc"
