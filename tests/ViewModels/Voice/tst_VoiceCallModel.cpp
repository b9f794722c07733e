// A voice call against a loopback service: the phases the page's messages lead to and the
// end requests they send, the session's cap on a driven clock, and a session reply that
// arrives after the call was hung up or its model went away, whose call is still ended.

#include "App/Shell/VoiceWiring.h"
#include "HeldReply.h"
#include "TestSupport.h"

#include "Services/Voice/VoiceService.h"
#include "ViewModels/Voice/VoiceCallModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {
const std::string sessionPath = "/api/v2/voice/session";
const std::string endPath = "/api/v2/voice/end";
const std::string sessionReply = R"({"call_id":"c1","token":"tok","signed_url":"wss://vendor.invalid/x","extra":{"k":1}})";

QVariantMap message(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object().toVariantMap();
}
} // namespace

class tst_VoiceCallModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<VoiceCallModel> call;
    qint64 nowMs = 0;

    void makeCall()
    {
        call = std::make_unique<VoiceCallModel>(
            QStringLiteral("agent-7"),
            voiceCallServices(*f->client, VoiceCallModel::Clock{std::chrono::milliseconds(5), [this] { return nowMs; }}));
    }
    void openCall(const std::string& reply = sessionReply)
    {
        f->server.script("POST", sessionPath, {200, reply});
        call->begin();
        QTRY_VERIFY(call->startRaw().has_value());
    }
    QStringList recordedEnds() const
    {
        QStringList ids;
        for (const auto& request : f->server.requests("POST", endPath))
            ids << QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object().value(QStringLiteral("call_id")).toString();
        ids.removeAll(QStringLiteral("sentinel"));
        return ids;
    }
    // The calls ended toward the service are `ids`, and stay so: a request of the test's
    // own is sent last and answered, so what the model sent before it has arrived.
    void expectEnded(const QStringList& ids)
    {
        QTRY_COMPARE(recordedEnds(), ids);
        runTask(VoiceService(*f->client).end(QStringLiteral("sentinel")));
        QCOMPARE(recordedEnds(), ids);
    }

private Q_SLOTS:
    void init()
    {
        nowMs = 0;
        f = std::make_unique<LoopbackFixture>();
        f->server.script("POST", endPath, {200, "{}"});
        makeCall();
    }
    void cleanup()
    {
        endAndDrain(call);
        f.reset();
    }

    // The session's reply is kept byte for byte for the page; the phase waits for the page.
    void openingKeepsTheReply_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<qint64>("maxSecs");
        QTest::newRow("no cap given") << QString::fromStdString(sessionReply) << qint64(600);
        QTest::newRow("a cap of 30") << R"({"max_duration_secs":30, "call_id":"c1","token":"t"})" << qint64(30);
    }
    void openingKeepsTheReply()
    {
        QFETCH(QString, reply);
        QFETCH(qint64, maxSecs);
        openCall(reply.toStdString());
        QCOMPARE(*call->startRaw(), reply);
        QCOMPARE(call->callId(), QStringLiteral("c1"));
        QCOMPARE(call->maxSecs(), maxSecs);
        QCOMPARE(call->phase(), VoiceCallModel::Phase::connecting);
        QCOMPARE(QJsonDocument::fromJson(f->server.requests("POST", sessionPath).at(0).body.c_str())
                     .object().value(QStringLiteral("agent_id")).toString(),
                 QStringLiteral("agent-7"));
    }

    // A session that does not open fails the call with the service's text, or the fixed
    // one when the reply is not a session; there is no call to end.
    void openingFails_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("error");
        QTest::newRow("service refuses") << 403 << R"({"error":"Voice is not on your plan"})"
                                         << "Voice is not on your plan";
        QTest::newRow("reply without a token") << 200 << R"({"call_id":"c1"})" << "Could not start the call";
        QTest::newRow("reply that is not JSON") << 200 << "<html>" << "Could not start the call";
    }
    void openingFails()
    {
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(QString, error);
        f->server.script("POST", sessionPath, {status, reply.toStdString()});
        call->begin();
        QTRY_COMPARE(call->phase(), VoiceCallModel::Phase::failed);
        QCOMPARE(call->error().value_or(QString()), error);
        QVERIFY(!call->startRaw());
        call->hangup();
        QCOMPARE(call->phase(), VoiceCallModel::Phase::failed);
        expectEnded({});
    }

    // What each sequence of page messages (and hang-ups) leaves behind. Each call is ended
    // toward the service once, however many times it is hung up.
    void pageMessages_data()
    {
        QTest::addColumn<QStringList>("steps"); // page messages as JSON, or "hangup"
        QTest::addColumn<VoiceCallModel::Phase>("phase");
        QTest::addColumn<QString>("error"); // empty: none
        QTest::addColumn<bool>("ended");    // the call was ended toward the service
        using P = VoiceCallModel::Phase;
        QTest::newRow("active") << QStringList{R"({"type":"active"})"} << P::active << "" << false;
        QTest::newRow("vendor error") << QStringList{R"({"type":"active"})", R"({"type":"error","message":"Line dropped"})"}
                                      << P::failed << "Line dropped" << true;
        QTest::newRow("error without text, then hang-up stays failed")
            << QStringList{R"({"type":"error","message":5})", "hangup"} << P::failed << "Voice error" << true;
        QTest::newRow("disconnect while connecting") << QStringList{R"({"type":"disconnect"})"} << P::ended << "" << true;
        QTest::newRow("ended while active") << QStringList{R"({"type":"active"})", R"({"type":"ended"})"} << P::ended << ""
                                            << true;
        QTest::newRow("hang-up twice") << QStringList{R"({"type":"active"})", "hangup", "hangup", R"({"type":"ended"})"}
                                       << P::ended << "" << true;
        QTest::newRow("ignored messages")
            << QStringList{R"({"mode":"speaking"})", R"({"type":7})", R"({"type":"ready"})", R"({"type":"dance"})"}
            << P::connecting << "" << false;
    }
    void pageMessages()
    {
        QFETCH(QStringList, steps);
        QFETCH(VoiceCallModel::Phase, phase);
        QFETCH(QString, error);
        QFETCH(bool, ended);
        openCall();
        for (const QString& step : steps)
            step == QLatin1String("hangup") ? call->hangup() : call->handle(message(step));
        QCOMPARE(call->phase(), phase);
        QCOMPARE(call->error().value_or(QString()), error);
        QCOMPARE(call->endRequested(), ended);
        expectEnded(ended ? QStringList{QStringLiteral("c1")} : QStringList());
    }

    // The vendor's mode as reported; anything that is not text reads as listening.
    void modeMessages_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("mode");
        QTest::newRow("speaking") << R"({"type":"mode","mode":"speaking"})" << "speaking";
        QTest::newRow("another mode as received") << R"({"type":"mode","mode":"thinking"})" << "thinking";
        QTest::newRow("no mode") << R"({"type":"mode"})" << "listening";
        QTest::newRow("mode not text") << R"({"type":"mode","mode":true})" << "listening";
    }
    void modeMessages()
    {
        QFETCH(QString, json);
        QFETCH(QString, mode);
        call->handle(message(R"({"type":"mode","mode":"speaking"})"));
        call->handle(message(json));
        QCOMPARE(call->mode(), mode);
        call->handle(message(R"({"type":"status","status":"ringing"})"));
        QCOMPARE(call->lastStatus(), QStringLiteral("ringing"));
        call->handle(message(R"({"type":"status"})"));
        QCOMPARE(call->lastStatus(), std::nullopt);
    }

    // The length counts in whole seconds from the latest "active" and the cap ends the call
    // at the first tick that reaches it.
    void capEndsTheCall_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<qint64>("justUnderMs");
        QTest::newRow("cap of 30") << R"({"call_id":"c1","token":"t","max_duration_secs":30})" << qint64(29'999);
        QTest::newRow("cap of 0") << R"({"call_id":"c1","token":"t","max_duration_secs":0})" << qint64(-1);
    }
    void capEndsTheCall()
    {
        QFETCH(QString, reply);
        QFETCH(qint64, justUnderMs);
        openCall(reply.toStdString());
        nowMs = 1'000'000;
        call->handle(message(R"({"type":"active"})"));
        if (justUnderMs >= 0) {
            nowMs += justUnderMs;
            QTRY_COMPARE(call->elapsed(), justUnderMs / 1000);
            QCOMPARE(call->phase(), VoiceCallModel::Phase::active);
            nowMs += 1;
        }
        QTRY_COMPARE(call->phase(), VoiceCallModel::Phase::ended);
        QCOMPARE(call->elapsed(), call->maxSecs());
        expectEnded({QStringLiteral("c1")});
        // The clock stops with the call.
        nowMs += 5'000;
        QSignalSpy ticks(call.get(), &VoiceCallModel::elapsedChanged);
        QVERIFY(!ticks.wait(50));
    }

    // A second "active" counts again from its own moment.
    void secondActiveRestartsTheCount()
    {
        openCall();
        call->handle(message(R"({"type":"active"})"));
        nowMs = 10'500;
        QTRY_COMPARE(call->elapsed(), qint64(10));
        call->handle(message(R"({"type":"active"})"));
        nowMs += 3'000;
        QTRY_COMPARE(call->elapsed(), qint64(3));
    }

    // A session reply that comes after the call was hung up, or after its model went
    // away, is not used, and its call is ended toward the service so it does not stay open.
    void lateReplyEndsItsCall_data()
    {
        QTest::addColumn<bool>("modelGone");
        QTest::newRow("hung up") << false;
        QTest::newRow("model gone") << true;
    }
    void lateReplyEndsItsCall()
    {
        QFETCH(bool, modelGone);
        HeldReply held;
        f->server.handle("POST", sessionPath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(sessionReply, "application/json");
        });
        call->begin();
        QTRY_COMPARE(f->server.requests("POST", sessionPath).size(), size_t(1));
        if (modelGone) {
            call.reset();
        } else {
            call->hangup();
            QCOMPARE(call->phase(), VoiceCallModel::Phase::ended);
        }
        held.release();
        expectEnded({QStringLiteral("c1")});
        if (!modelGone) {
            QVERIFY(!call->startRaw());
            QCOMPARE(call->phase(), VoiceCallModel::Phase::ended);
        }
    }

    // A model that goes with its call open ends the call toward the service.
    void modelGoingEndsAnOpenCall()
    {
        openCall();
        call->handle(message(R"({"type":"active"})"));
        endAndDrain(call);
        expectEnded({QStringLiteral("c1")});
    }
};

QTEST_GUILESS_MAIN(tst_VoiceCallModel)
#include "tst_VoiceCallModel.moc"
