// The composer's dictation with a scripted recorder against a loopback service: what the
// click and the hold paths do with each clip and reply (the error table, the 1,499/1,500
// byte boundary), the transcript appended to the draft, the cap ending each kind of
// recording, the Shift release after it, and leaving while recording or transcribing.

#include "App/Shell/VoiceWiring.h"
#include "ChatViewModelTestSupport.h"
#include "HeldReply.h"
#include "ScriptedAudioCapture.h"

#include "ViewModels/Voice/VoiceInputModel.h"

#include <QDir>

using namespace ChatTest;

namespace {
const std::string transcribePath = "/api/v2/transcribe";
}

class tst_VoiceInputModel : public QObject {
    Q_OBJECT
    ChatBench bench;
    std::unique_ptr<QTemporaryDir> folder;
    std::shared_ptr<CaptureScript> script;
    std::unique_ptr<VoiceInputModel> voice;

    ChatViewModel& chat() const { return *bench.model; }
    std::vector<RecordedRequest> sends() const { return bench.f->server.requests("POST", bench.chat->base() + "/chat"); }
    std::vector<RecordedRequest> uploads() const { return bench.f->server.requests("POST", transcribePath); }
    QString sentText() const
    {
        return sends().empty() ? QString() : bodyOf(sends().back()).value(QStringLiteral("text")).toString();
    }
    QString error() const { return chat().error().value_or(QString()); }
    void replyTranscript(const QString& text)
    {
        bench.f->server.script("POST", transcribePath,
                               {200, compact({{QStringLiteral("text"), text}})});
    }
    // The reply most tests hear: a transcript with spaces around it.
    void replyVenue() { replyTranscript(QStringLiteral("  Book the venue for Friday.\n")); }
    void record(bool hold)
    {
        hold ? voice->startVoiceHold() : voice->startVoice();
        QTRY_VERIFY(voice->recorder().isRecording());
    }

private Q_SLOTS:
    void init()
    {
        bench.setUp();
        bench.chat->seed({message(1, QStringLiteral("assistant"))});
        bench.model = makeModel(*bench.f, *bench.cache, bench.time);
        runTask(bench.model->start());
        folder = std::make_unique<QTemporaryDir>();
        script = std::make_shared<CaptureScript>();
        voice = std::make_unique<VoiceInputModel>(
            chat(), voiceInputServices(*bench.f->client),
            std::make_unique<VoiceRecorder>(ScriptedAudioCapture::factory(script), folder->path()));
    }
    void cleanup()
    {
        endAndDrain(voice);
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList());
        bench.tearDown();
        folder.reset();
    }

    // What each clip and reply comes to in each mode. Hold mode keeps silent only for a
    // clip too short to transcribe.
    void errorTable_data()
    {
        QTest::addColumn<bool>("hold");
        QTest::addColumn<int>("clipBytes"); // -1: no clip
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply"); // the transcript, or the failure's body
        QTest::addColumn<QString>("shown"); // the error text; empty: none
        QTest::addColumn<bool>("uploaded");
        QTest::addColumn<QString>("delivered"); // the message sent, or the draft afterwards
        const QString spoken = QStringLiteral("  Book the venue.\n");
        const QString keyMissing = QStringLiteral(R"({"error":"voice failed: no_openai_key"})");
        const QString down = QStringLiteral(R"({"error":"Transcription is down"})");
        for (const bool hold : {false, true}) {
            const QString mode = QString::fromLatin1(hold ? "hold: " : "click: ");
            const auto row = [&](const char* name) -> QTestData& { return QTest::newRow(qPrintable(mode + QLatin1String(name))); };
            row("no clip") << hold << -1 << 200 << spoken << VoiceInputModel::recordingFailedText << false << "";
            row("1,499 bytes") << hold << 1499 << 200 << spoken
                               << (hold ? QString() : VoiceInputModel::tooShortText) << false << "";
            row("1,500 bytes") << hold << 1500 << 200 << spoken << "" << true << "Book the venue.";
            row("empty transcript") << hold << 4000 << 200 << " \n\t" << VoiceInputModel::nothingHeardText << true
                                    << "";
            row("no OpenAI key") << hold << 4000 << 400 << keyMissing << VoiceInputModel::noOpenAIKeyText << true
                                 << "";
            row("service failure") << hold << 4000 << 500 << down << "Transcription is down" << true << "";
        }
    }
    void errorTable()
    {
        QFETCH(bool, hold);
        QFETCH(int, clipBytes);
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(QString, shown);
        QFETCH(bool, uploaded);
        QFETCH(QString, delivered);
        if (status == 200)
            replyTranscript(reply);
        else
            bench.f->server.script("POST", transcribePath, {status, reply.toStdString()});
        const std::optional<QByteArray> clip =
            clipBytes < 0 ? std::nullopt : std::optional<QByteArray>(QByteArray(clipBytes, 'x'));
        runTask(hold ? voice->transcribeIntoInput(clip) : voice->sendVoice(clip));
        QCOMPARE(error(), shown);
        QCOMPARE(uploads().size(), size_t(uploaded));
        QCOMPARE(hold ? chat().input() : sentText(), delivered);
        QVERIFY(!voice->isTranscribing());
        if (uploaded) {
            const std::vector<RecordedRequest> sent = uploads();
            const auto& part = sent.front().files.at(0);
            QCOMPARE(part.filename, std::string("voice.wav"));
            QCOMPARE(part.content_type, std::string("audio/wav"));
            QCOMPARE(int(part.content.size()), clipBytes);
        }
    }

    // The transcript joins the draft as it stands, after one space unless the draft is empty.
    void draftAppends_data()
    {
        QTest::addColumn<QString>("draft");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty") << "" << "Book the venue for Friday.";
        QTest::newRow("a typed word") << "Please" << "Please Book the venue for Friday.";
        QTest::newRow("only spaces") << "  " << "   Book the venue for Friday.";
        QTest::newRow("ends in a line break") << "Notes:\n" << "Notes:\n Book the venue for Friday.";
    }
    void draftAppends()
    {
        QFETCH(QString, draft);
        QFETCH(QString, after);
        replyVenue();
        chat().setInput(draft);
        runTask(voice->transcribeIntoInput(QByteArray(2000, 'x')));
        QCOMPARE(chat().input(), after);
        QVERIFY(sends().empty());
    }

    // A click recording goes out as its own message; the typed draft stays.
    void clickSendsAndKeepsTheDraft()
    {
        replyVenue();
        chat().setInput(QStringLiteral("half-typed"));
        record(false);
        voice->stopVoiceAndSend();
        QTRY_COMPARE(sends().size(), size_t(1));
        QTRY_VERIFY(!voice->isTranscribing());
        QCOMPARE(sentText(), QStringLiteral("Book the venue for Friday."));
        QCOMPARE(chat().input(), QStringLiteral("half-typed"));
        QCOMPARE(error(), QString());
    }

    // The cap ends a recording where its start said; the Shift release after a capped
    // hold finds nothing and changes nothing.
    void capEndsByHowItBegan_data()
    {
        QTest::addColumn<bool>("hold");
        QTest::newRow("click: sent") << false;
        QTest::newRow("hold: into the draft") << true;
    }
    void capEndsByHowItBegan()
    {
        QFETCH(bool, hold);
        replyVenue();
        record(hold);
        script->seconds = VoiceRecorder::capSeconds;
        QTRY_COMPARE(uploads().size(), size_t(1));
        QTRY_VERIFY(!voice->isTranscribing());
        if (hold) {
            QTRY_COMPARE(chat().input(), QStringLiteral("Book the venue for Friday."));
            voice->stopVoiceIntoInput();
            drainEvents();
            QCOMPARE(uploads().size(), size_t(1));
            QCOMPARE(chat().input(), QStringLiteral("Book the venue for Friday."));
            QVERIFY(sends().empty());
        } else {
            QTRY_COMPARE(sentText(), QStringLiteral("Book the venue for Friday."));
        }
        QCOMPARE(error(), QString());
    }

    // A hold ended by a click on the pill is sent; the later release does nothing.
    void holdEndedByClickIsSent()
    {
        replyVenue();
        record(true);
        voice->stopVoiceAndSend();
        QTRY_COMPARE(sentText(), QStringLiteral("Book the venue for Friday."));
        voice->stopVoiceIntoInput();
        drainEvents();
        QCOMPARE(uploads().size(), size_t(1));
        QCOMPARE(chat().input(), QString());
    }

    // Shift let go before the microphone answered: the recording ends once it has begun.
    void releaseWhileStarting()
    {
        replyVenue();
        script->holdBegin = true;
        voice->startVoiceHold();
        QVERIFY(voice->isStarting());
        QVERIFY(!voice->canHold());
        voice->stopVoiceIntoInput();
        script->release.setSingleShot(true);
        script->release.start(0);
        QTRY_COMPARE(chat().input(), QStringLiteral("Book the venue for Friday."));
        QVERIFY(!voice->recorder().isRecording());
    }

    void microphoneRefused_data()
    {
        QTest::addColumn<bool>("hold");
        QTest::newRow("click") << false;
        QTest::newRow("hold") << true;
    }
    void microphoneRefused()
    {
        QFETCH(bool, hold);
        script->refusal = QStringLiteral("No microphone is available");
        hold ? voice->startVoiceHold() : voice->startVoice();
        QTRY_COMPARE(error(), QStringLiteral("No microphone is available"));
        QVERIFY(!voice->recorder().isRecording());
        QVERIFY(voice->canHold());
    }

    // No hold starts while a click recording runs or while a clip is transcribed.
    void holdOnlyWhenIdle()
    {
        QVERIFY(voice->canHold());
        record(false);
        QVERIFY(!voice->canHold());
        HeldReply held;
        bench.f->server.handle("POST", transcribePath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"text":"ok"})", "application/json");
        });
        voice->stopVoiceAndSend();
        QTRY_VERIFY(voice->isTranscribing());
        QVERIFY(!voice->canHold());
        held.release();
        QTRY_VERIFY(!voice->isTranscribing());
        QTRY_COMPARE(sentText(), QStringLiteral("ok"));
        QVERIFY(voice->canHold());
    }

    // Leaving the screen while recording sends nothing, shows nothing and leaves no file.
    void leavingWhileRecording()
    {
        replyVenue();
        record(false);
        voice->leave();
        drainEvents();
        QVERIFY(!voice->recorder().isRecording());
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList());
        QVERIFY(uploads().empty());
        QVERIFY(sends().empty());
        QCOMPARE(error(), QString());
    }

    // A clip already on its way when the composer leaves still arrives; when the model
    // itself goes, the transcription is dropped without a word.
    void endingWhileTranscribing_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("left the screen: still sent") << false;
        QTest::newRow("model destroyed: dropped") << true;
    }
    void endingWhileTranscribing()
    {
        QFETCH(bool, destroyed);
        HeldReply held;
        bench.f->server.handle("POST", transcribePath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"text":"late"})", "application/json");
        });
        record(false);
        voice->stopVoiceAndSend();
        QTRY_VERIFY(voice->isTranscribing());
        if (destroyed)
            voice.reset();
        else
            voice->leave();
        held.release();
        if (destroyed) {
            drainEvents();
            QVERIFY(sends().empty());
        } else {
            QTRY_COMPARE(sentText(), QStringLiteral("late"));
            QTRY_VERIFY(!voice->isTranscribing());
        }
        QCOMPARE(error(), QString());
    }

    void clockText_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0:00";
        QTest::newRow("fraction dropped") << 59.99 << "0:59";
        QTest::newRow("a minute and five") << 65.9 << "1:05";
        QTest::newRow("the cap") << 120.0 << "2:00";
    }
    void clockText()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(VoiceInputModel::clockText(seconds), text);
    }
};

QTEST_GUILESS_MAIN(tst_VoiceInputModel)
#include "tst_VoiceInputModel.moc"
