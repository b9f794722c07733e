// The voice endpoints: the stored availability, the session's cap and raw reply, the
// transcription upload, the preview's request, and the stand-in's transcription.

#include "Models/Voice/WavHeader.h"
#include "Services/Voice/VoiceCapabilityCache.h"
#include "Services/Voice/VoiceService.h"
#include "StandInFixture.h"
#include "StandInVoiceRoutes.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTest>

class tst_VoiceService : public QObject {
    Q_OBJECT
    QTemporaryDir settingsDir;
    std::unique_ptr<LoopbackFixture> f;

    VoiceService service() { return VoiceService(*f->client); }
    static QJsonObject bodyOf(const RecordedRequest& request)
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
    }

private Q_SLOTS:
    void initTestCase() { useScratchSettings(settingsDir.path(), QStringLiteral("tst_VoiceService")); }
    void init()
    {
        QSettings().clear();
        f = std::make_unique<LoopbackFixture>();
    }
    void cleanup() { f.reset(); }

    // A check stores the availability only when it succeeds; a failure reads as not
    // available with reason "error" and keeps what an earlier check stored.
    void capabilityAndStoredFlag_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("reason"); // empty: none
        QTest::addColumn<bool>("stored");    // what lastKnown gives afterwards (true was stored before)
        QTest::newRow("not available, with a reason") << 200 << QByteArray(R"({"available":false,"reason":"plan"})")
                                                      << false << "plan" << false;
        QTest::newRow("available") << 200 << QByteArray(R"({"available":true})") << true << "" << true;
        QTest::newRow("server failure keeps the stored flag")
            << 500 << QByteArray(R"({"detail":"down"})") << false << "error" << true;
        QTest::newRow("reply without available keeps the stored flag")
            << 200 << QByteArray(R"({"reason":"plan"})") << false << "error" << true;
    }
    void capabilityAndStoredFlag()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, available);
        QFETCH(QString, reason);
        QFETCH(bool, stored);
        QCOMPARE(VoiceCapabilityCache::lastKnown(), std::nullopt);
        f->server.script("GET", "/api/v2/voice/capability", {200, R"({"available":true})"});
        QCOMPARE(runTask(service().capability()).available, true);

        f->server.script("GET", "/api/v2/voice/capability", {status, reply.toStdString()});
        const VoiceCapability result = runTask(service().capability());
        QCOMPARE(result.available, available);
        QCOMPARE(result.reason, reason.isEmpty() ? std::nullopt : std::optional<QString>(reason));
        QCOMPARE(VoiceCapabilityCache::lastKnown(), std::optional<bool>(stored));
    }

    // Only a Boolean counts as a stored availability.
    void storedFlagThatIsNoBoolean()
    {
        QSettings().setValue(VoiceCapabilityCache::settingsKey, QStringLiteral("yes"));
        QCOMPARE(VoiceCapabilityCache::lastKnown(), std::nullopt);
    }

    // What earlier builds stored under the key reads the same: a Boolean, or the text the
    // settings file gives one back as; nothing else.
    void storedFlagAsEarlierBuildsWroteIt_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<std::optional<bool>>("lastKnown");
        QTest::newRow("true") << QVariant(true) << std::optional<bool>(true);
        QTest::newRow("false") << QVariant(false) << std::optional<bool>(false);
        QTest::newRow("the text true") << QVariant(QStringLiteral("true")) << std::optional<bool>(true);
        QTest::newRow("the text false") << QVariant(QStringLiteral("false")) << std::optional<bool>(false);
        QTest::newRow("a number") << QVariant(1) << std::optional<bool>();
        QTest::newRow("the text 1") << QVariant(QStringLiteral("1")) << std::optional<bool>();
        QTest::newRow("nothing") << QVariant() << std::optional<bool>();
    }
    void storedFlagAsEarlierBuildsWroteIt()
    {
        QFETCH(QVariant, stored);
        QFETCH(std::optional<bool>, lastKnown);
        if (stored.isValid())
            QSettings().setValue(QStringLiteral("qx-voice-available"), stored);
        QCOMPARE(VoiceCapabilityCache::lastKnown(), lastKnown);
        // What is stored now reads back as itself.
        VoiceCapabilityCache::store(!lastKnown.value_or(false));
        QCOMPARE(VoiceCapabilityCache::lastKnown(), std::optional<bool>(!lastKnown.value_or(false)));
    }

    // The cap defaults to 600 seconds only when the reply names none: 0 stays 0.
    void sessionCap_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<qint64>("maxSecs");
        QTest::newRow("no cap") << QByteArray(R"({"call_id":"c1","token":"t"})") << qint64(600);
        QTest::newRow("zero") << QByteArray(R"({"call_id":"c1","token":"t","max_duration_secs":0})") << qint64(0);
        QTest::newRow("ninety") << QByteArray(R"({"call_id":"c1","token":"t","max_duration_secs":90})") << qint64(90);
    }
    void sessionCap()
    {
        QFETCH(QByteArray, reply);
        QFETCH(qint64, maxSecs);
        f->server.script("POST", "/api/v2/voice/session", {200, reply.toStdString()});
        const VoiceSessionStart start = runTask(service().startSession(QStringLiteral("agent-7")));
        QCOMPARE(start.callId, QStringLiteral("c1"));
        QCOMPARE(start.maxSecs, maxSecs);
        QCOMPARE(bodyOf(f->server.requests("POST", "/api/v2/voice/session").at(0)),
                 QJsonObject({{QStringLiteral("agent_id"), QStringLiteral("agent-7")}}));
    }

    // The call page gets the reply byte for byte, members the app does not know included.
    void sessionRawReplyKeptWhole()
    {
        const std::string reply = R"({"call_id":"c1","token":"t","signed_url":"wss://x/y?a=1","extra":[1, 2]})";
        f->server.script("POST", "/api/v2/voice/session", {200, reply});
        QCOMPARE(runTask(service().startSession(QStringLiteral("a"))).raw, QString::fromStdString(reply));
    }

    void sessionWithoutTokenFails()
    {
        f->server.script("POST", "/api/v2/voice/session", {200, R"({"call_id":"c1"})"});
        const auto error = apiErrorOf(service().startSession(QStringLiteral("a")));
        QVERIFY(error);
        QCOMPARE(error->kind(), APIError::Kind::Decoding);
    }

    void endSwallowsFailure()
    {
        f->server.script("POST", "/api/v2/voice/end", {500, R"({"detail":"boom"})"});
        QVERIFY(!failureOf(service().end(QStringLiteral("c9"))));
        QCOMPARE(bodyOf(f->server.requests("POST", "/api/v2/voice/end").at(0)),
                 QJsonObject({{QStringLiteral("call_id"), QStringLiteral("c9")}}));
    }

    // One file part "file" with the given name, type and bytes; the transcript comes back
    // untrimmed.
    void transcribeUploadsOneFile()
    {
        f->server.script("POST", "/api/v2/transcribe", {200, R"({"text":"  hello there \n"})"});
        const QByteArray clip("\x00\x01m4a-bytes\xff", 12);
        const QString text = runTask(service().transcribe(clip, QStringLiteral("voice.m4a"), QStringLiteral("audio/m4a")));
        QCOMPARE(text, QStringLiteral("  hello there \n"));
        const auto request = f->server.requests("POST", "/api/v2/transcribe").at(0);
        QCOMPARE(request.files.size(), size_t(1));
        const auto& part = request.files.at(0);
        QCOMPARE(part.name, std::string("file"));
        QCOMPARE(part.filename, std::string("voice.m4a"));
        QCOMPARE(part.content_type, std::string("audio/m4a"));
        QCOMPARE(QByteArray::fromStdString(part.content), clip);
    }

    // The preview asks for audio with exactly one Accept header and returns the body as is.
    void previewRequest()
    {
        const std::string audio("ID3\x03\x00audio", 10);
        f->server.script("POST", "/api/v2/synthesize", {200, audio, "audio/mpeg"});
        const QByteArray bytes = runTask(service().previewVoice(QStringLiteral("a1"), QStringLiteral("v2"),
                                                                QStringLiteral("Hi, I’m Nora.")));
        QCOMPARE(bytes, QByteArray::fromStdString(audio));
        const auto request = f->server.requests("POST", "/api/v2/synthesize").at(0);
        QCOMPARE(request.headers.count("Accept"), size_t(1));
        QCOMPARE(request.header("Accept"), std::string("audio/mpeg, application/json"));
        QCOMPARE(bodyOf(request), QJsonObject({{QStringLiteral("text"), QStringLiteral("Hi, I’m Nora.")},
                                               {QStringLiteral("agent_id"), QStringLiteral("a1")},
                                               {QStringLiteral("voice_id"), QStringLiteral("v2")},
                                               {QStringLiteral("strict_elevenlabs"), true}}));
    }

    // The stand-in transcribes any clip with bytes to its fixed text and refuses an empty one.
    void standInTranscription()
    {
        StandInFixture standIn(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        standIn.signIn();
        VoiceService voice(*standIn.client);
        QCOMPARE(runTask(voice.transcribe(QByteArray(2000, 'a'), QStringLiteral("voice.m4a"), QStringLiteral("audio/m4a"))),
                 QString::fromUtf8(StandInVoice::transcriptText));
        const auto refused = apiErrorOf(voice.transcribe({}, QStringLiteral("voice.m4a"), QStringLiteral("audio/m4a")));
        QVERIFY(refused);
        QCOMPARE(refused->status(), 400);
        QCOMPARE(runTask(voice.capability()).available, true);
        QCOMPARE(runTask(voice.startSession(QStringLiteral("any"))).maxSecs, qint64(600));
    }

    // The stand-in hears only a clip that holds its sound: a WAV clip that holds much less
    // than its header declares (a recording that lost its seconds) or does not read as
    // WAV is refused as the service refuses a clip it cannot transcribe.
    void standInTranscribesOnlyAClipWithItsSound_data()
    {
        QTest::addColumn<QByteArray>("clip");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mime");
        QTest::addColumn<int>("status");
        const int rate = 16000;
        const auto wav = [rate](double declared, double held) {
            return WavHeader::pcm16Mono(rate, qint64(declared * rate) * 2) + QByteArray(qint64(held * rate) * 2, '\x11');
        };
        const QString name = QStringLiteral("voice.wav");
        const QString mime = QStringLiteral("audio/wav");
        QTest::newRow("every second") << wav(3, 3) << name << mime << 200;
        QTest::newRow("nine tenths and more") << wav(3, 2.8) << name << mime << 200;
        QTest::newRow("a fifth of a second of three") << wav(3, 0.19) << name << mime << 400;
        QTest::newRow("five sixths") << wav(3, 2.5) << name << mime << 400;
        QTest::newRow("no sound declared") << wav(0, 0) << name << mime << 400;
        QTest::newRow("announced as WAV, not one") << QByteArray(4000, 'c') << name << mime << 400;
        QTest::newRow("named WAV, not one") << QByteArray(4000, 'c') << name << QStringLiteral("audio/m4a") << 400;
        QTest::newRow("WAV under another type") << wav(3, 0.19) << QStringLiteral("voice.m4a")
                                                << QStringLiteral("audio/m4a") << 400;
        QTest::newRow("a format the stand-in does not read")
            << QByteArray(4000, 'c') << QStringLiteral("voice.m4a") << QStringLiteral("audio/m4a") << 200;
    }
    void standInTranscribesOnlyAClipWithItsSound()
    {
        QFETCH(QByteArray, clip);
        QFETCH(QString, name);
        QFETCH(QString, mime);
        QFETCH(int, status);
        StandInFixture standIn(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        standIn.signIn();
        VoiceService voice(*standIn.client);
        const auto refused = apiErrorOf(voice.transcribe(clip, name, mime));
        QCOMPARE(refused ? refused->status() : 200, status);
    }
};

QTEST_GUILESS_MAIN(tst_VoiceService)
#include "tst_VoiceService.moc"
