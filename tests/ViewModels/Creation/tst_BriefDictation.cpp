// Dictation into the creation brief with a scripted recorder against a loopback service:
// the append rule, the generate button's rule, what each clip and reply does to the brief
// and to the failure line, a Shift hold from start to brief, the cap, and when a hold may
// start.

#include "App/Shell/CreationWiring.h"
#include "HeldReply.h"
#include "ScriptedAudioCapture.h"
#include "Services/Foundation/NotificationHub.h"
#include "TestSupport.h"
#include "ViewModels/Creation/BriefDictation.h"
#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "ViewModels/Voice/VoiceInputModel.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const std::string transcribePath = "/api/v2/transcribe";
}

class TestBriefDictation : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // The pieces depend on each other in this order: the flow is given the hub and the fixture's
    // client, and the dictation refers to the flow. cleanup() takes them down the other way round.
    std::unique_ptr<NotificationHub> hub;
    std::unique_ptr<CreateAgentViewModel> flow;
    std::unique_ptr<QTemporaryDir> folder;
    // Shared with the capture that the recorder creates, so a test can steer the microphone
    // (refuse, delay, set the seconds) after the recorder has been built.
    std::shared_ptr<CaptureScript> script;
    std::unique_ptr<BriefDictation> dictation;

    std::vector<RecordedRequest> uploads() const { return f->server.requests("POST", transcribePath); }
    void replyTranscript(const QString& text)
    {
        // The body is built as JSON rather than pasted together, so line breaks and quotes in a
        // transcript are escaped properly.
        f->server.script("POST", transcribePath,
                         {200, QJsonDocument(QJsonObject{{"text", text}}).toJson(QJsonDocument::Compact).toStdString()});
    }
    // Starting is asynchronous, so this waits until the recorder reports that it is running before
    // the test goes on.
    void record()
    {
        dictation->startVoiceHold();
        QTRY_VERIFY(dictation->recorder().isRecording());
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        hub = std::make_unique<NotificationHub>();
        flow = std::make_unique<CreateAgentViewModel>(creationServices(*f->client, hub.get()));
        folder = std::make_unique<QTemporaryDir>();
        script = std::make_shared<CaptureScript>();
        // The recorder writes into this test's own folder, which lets cleanup() check that no clip
        // is left behind.
        dictation = std::make_unique<BriefDictation>(
            *flow, dictationServices(*f->client), std::make_unique<VoiceRecorder>(ScriptedAudioCapture::factory(script), folder->path()));
    }
    void cleanup()
    {
        // The dictation ends first because it refers to the flow, and its recorder goes with it.
        // Only then must the folder be empty.
        endAndDrain(dictation);
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList());
        endAndDrain(flow);
        hub.reset();
        f.reset();
        folder.reset();
    }

    void appended_data()
    {
        QTest::addColumn<QString>("brief");
        QTest::addColumn<QString>("transcript");
        QTest::addColumn<QString>("result");
        // The transcript is trimmed at both ends, and the joining space is added only when the
        // brief already has text.
        QTest::newRow("empty brief: no leading space") << "" << "  Find leads.\n" << "Find leads.";
        QTest::newRow("text: one space, then the trimmed text") << "Sell pottery." << "\tonline " << "Sell pottery. online";
        // The brief is not trimmed: its three spaces count as text, so the joining space makes
        // four before "hi".
        QTest::newRow("spaces only count as text") << "   " << "hi" << "    hi";
        QTest::newRow("a line break at the end stays") << "Line\n" << "next" << "Line\n next";
        // A transcript that is blank after trimming adds nothing, not even the joining space.
        QTest::newRow("blank transcript: unchanged") << "Sell pottery." << " \n\t " << "Sell pottery.";
        QTest::newRow("blank into empty: still empty") << "" << "\n" << "";
    }
    void appended()
    {
        QFETCH(QString, brief);
        QFETCH(QString, transcript);
        QFETCH(QString, result);
        QCOMPARE(BriefDictation::appended(brief, transcript), result);
    }

    void ready_data()
    {
        QTest::addColumn<QString>("brief");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("ready");
        // Ten characters are needed after trimming. These nine would pass if the spaces and line
        // breaks around them were counted.
        QTest::newRow("9 characters in spaces and line breaks") << " \n123456789 \n\t" << true << false;
        QTest::newRow("10 characters after trimming") << "\n 1234567890  " << true << true;
        QTest::newRow("10 characters, signed out") << "1234567890" << false << false;
        // Ten "é" written as e and a combining accent: twenty code units, ten characters.
        QTest::newRow("10 decomposed letters") << QStringLiteral(u"e\u0301").repeated(10) << true << true;
        // Nine letters take eighteen code units, so a check on the string's size would wrongly
        // accept them. The family emoji below go further, with eight units each and 72 in all.
        QTest::newRow("9 decomposed letters") << QStringLiteral(u"e\u0301").repeated(9) << true << false;
        // Nine family emoji: many code units each, nine characters.
        QTest::newRow("9 emoji of many code units")
            << QStringLiteral(u"\U0001F468\u200D\U0001F469\u200D\U0001F467").repeated(9) << true << false;
    }
    void ready()
    {
        QFETCH(QString, brief);
        QFETCH(bool, signedIn);
        QFETCH(bool, ready);
        QCOMPARE(BriefDictation::isReady(brief, signedIn), ready);
    }

    // What each clip and reply does to the brief and to the failure line.
    void transcription_data()
    {
        QTest::addColumn<int>("clipBytes"); // -1: no clip
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("uploaded");
        // Empty means that the brief stays as it was typed.
        QTest::addColumn<QString>("brief");
        QTest::addColumn<QString>("failure");
        const QString spoken = QStringLiteral("  and post twice a week.\n");
        const QString appended = QStringLiteral("Run my shop's Instagram and post twice a week.");
        // A missing clip is a failed recording and is reported, whereas a clip that is too short
        // is dropped without a word. Neither is uploaded.
        QTest::newRow("no clip") << -1 << 200 << spoken << false << "" << VoiceInputModel::recordingFailedText;
        QTest::newRow("1,499 bytes: dropped") << 1499 << 200 << spoken << false << "" << "";
        // The lower limit is inclusive: 1,500 bytes are sent, 1,499 are not.
        QTest::newRow("1,500 bytes: appended") << 1500 << 200 << spoken << true << appended << "";
        QTest::newRow("blank transcript") << 4000 << 200 << " \n" << true << "" << "";
        QTest::newRow("service failure") << 4000 << 500 << R"({"error":"Transcription is down"})" << true << ""
                                         << "Transcription is down";
        // The code is recognised inside a longer message and replaced by the app's own text, while
        // other errors are shown in the service's words.
        QTest::newRow("no OpenAI key") << 4000 << 400 << R"({"error":"voice failed: no_openai_key"})" << true << ""
                                       << VoiceInputModel::noOpenAIKeyText;
    }
    void transcription()
    {
        QFETCH(int, clipBytes);
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(bool, uploaded);
        QFETCH(QString, brief);
        QFETCH(QString, failure);
        const QString before = QStringLiteral("Run my shop's Instagram");
        flow->setBrief(before);
        // For status 200 the reply column holds the transcript alone and is wrapped in JSON here;
        // for a failure it is the whole body.
        if (status == 200)
            replyTranscript(reply);
        else
            f->server.script("POST", transcribePath, {status, reply.toStdString()});
        // The bytes are no real WAV data; within these rows only the clip's length decides whether
        // it is sent.
        const auto clip = clipBytes < 0 ? std::nullopt : std::optional(QByteArray(clipBytes, 'x'));
        runTask(dictation->transcribeIntoBrief(clip));
        QCOMPARE(uploads().size(), size_t(uploaded));
        QCOMPARE(flow->brief(), brief.isEmpty() ? before : brief);
        QCOMPARE(dictation->failureText(), failure);
        QVERIFY(!dictation->isTranscribing());
        if (uploaded) {
            // Kept in a local because uploads() returns a new vector each time, and the reference
            // taken on the next line would dangle once a temporary was gone.
            const std::vector<RecordedRequest> sent = uploads();
            const auto& upload = sent.front().files.at(0);
            QCOMPARE(upload.name, std::string("file"));
            QCOMPARE(upload.filename, std::string("voice.wav"));
            QCOMPARE(upload.content_type, std::string("audio/wav"));
            QCOMPARE(upload.content.size(), size_t(clipBytes));
        }
    }

    // A hold from start to release puts the recorded clip's words after the typed brief,
    // and the next start clears an old failure.
    void holdIntoTheBrief()
    {
        replyTranscript(QStringLiteral(" Weekly, please. "));
        flow->setBrief(QStringLiteral("Compare competitor prices."));
        // The scripted microphone refuses to start. Its words must reach the failure line, and no
        // recording may be running afterwards.
        script->refusal = QStringLiteral("Microphone access is off");
        dictation->startVoiceHold();
        QTRY_COMPARE(dictation->failureText(), QStringLiteral("Microphone access is off"));
        QVERIFY(!dictation->recorder().isRecording());
        // With the refusal gone the next start succeeds, and the old failure has to be cleared by
        // that start, before any transcript arrives.
        script->refusal.reset();
        record();
        QCOMPARE(dictation->failureText(), QString());
        dictation->stopVoiceIntoBrief();
        QTRY_COMPARE(flow->brief(), QStringLiteral("Compare competitor prices. Weekly, please."));
        // Waited for separately, so the test does not depend on whether the brief or the flag
        // changes first.
        QTRY_VERIFY(!dictation->isTranscribing());
        QCOMPARE(uploads().at(0).files.at(0).content, script->clip.toStdString());
    }

    // A recording left running stops at the cap and its words land in the brief unasked.
    void capAppendsByItself()
    {
        replyTranscript(QStringLiteral("Two minutes of talking."));
        record();
        // Sets the recorded time straight to the cap, so the test need not wait for it. Nothing
        // here calls stopVoiceIntoBrief(): the stop and the upload must follow by themselves.
        script->seconds = VoiceRecorder::capSeconds;
        QTRY_VERIFY(!dictation->recorder().isRecording());
        QTRY_COMPARE(flow->brief(), QStringLiteral("Two minutes of talking."));
    }

    // A hold may start only on the describe step with nothing recording or transcribing;
    // a transcription that answers after the flow moved on still lands in the brief.
    void whenAHoldMayStart()
    {
        QVERIFY(dictation->canHold());
        // The step alone blocks a hold here, as nothing is recording or transcribing yet.
        flow->setStep(CreateAgentViewModel::Step::Generating);
        QVERIFY(!dictation->canHold());
        flow->setStep(CreateAgentViewModel::Step::Describe);
        record();
        QVERIFY(!dictation->canHold());
        // Holding the reply keeps the transcription open for as long as the checks below need it.
        HeldReply held;
        f->server.handle("POST", transcribePath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"text":"late words"})", "application/json");
        });
        dictation->stopVoiceIntoBrief();
        QTRY_VERIFY(dictation->isTranscribing());
        QVERIFY(!dictation->canHold());
        dictation->startVoiceHold(); // the microphone is disabled meanwhile: nothing starts
        // Still the one start from record(), so the second call never reached the microphone.
        QCOMPARE(script->begun, 1);
        // The flow leaves the describe step before the reply is let go, which makes the words
        // arrive late. The brief was empty, so they land without a leading space.
        flow->setStep(CreateAgentViewModel::Step::Generating);
        held.release();
        QTRY_VERIFY(!dictation->isTranscribing());
        QCOMPARE(flow->brief(), QStringLiteral("late words"));
    }

    // Released while the microphone is still starting: the recording ends once it has begun.
    void releasedWhileStarting()
    {
        replyTranscript(QStringLiteral("quick"));
        // Keeps the microphone in its starting state until `release` fires, so the stop below
        // comes before any recording exists.
        script->holdBegin = true;
        dictation->startVoiceHold();
        QVERIFY(!dictation->canHold());
        dictation->stopVoiceIntoBrief();
        script->release.setSingleShot(true);
        // A zero timeout fires only once the event loop runs, which is inside the wait below and
        // thus after the stop. The early stop must be remembered, or the recording would run on
        // and the brief stay empty.
        script->release.start(0);
        QTRY_COMPARE(flow->brief(), QStringLiteral("quick"));
        QVERIFY(!dictation->recorder().isRecording());
    }
};

QTEST_GUILESS_MAIN(TestBriefDictation)
#include "tst_BriefDictation.moc"
