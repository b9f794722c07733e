// The composer's voice control on screen: its three faces following the recording and the
// transcription, a click to record and a click on the pill to send, a Shift hold through
// the window into the draft, leaving the screen mid-recording, and its place in the composer.

#include "App/Shell/VoiceWiring.h"
#include "LoneComposer.h"
#include "ChatViewModelTestSupport.h"
#include "ScriptedAudioCapture.h"
#include "HeldReply.h"

#include "ViewModels/Voice/VoiceInputModel.h"
#include "Views/Composer/ChatComposerView.h"
#include "Views/Voice/ShiftToTalk.h"
#include "Views/Voice/VoiceInputButton.h"
#include "Views/Voice/VoiceInputView.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWindow>

using namespace ChatTest;

namespace {
const std::string transcribePath = "/api/v2/transcribe";
}

// Each test runs on a new bench, clip folder, voice model and window. The test sets the
// microphone's state through script and the service's replies through bench.f->server, then reads
// the outcome from the button's face, the recorded requests and the files in the folder.
class tst_VoiceInputView : public QObject {
    Q_OBJECT
    ChatBench bench;
    std::unique_ptr<QTemporaryDir> folder;
    // Shared with the capture that the factory makes: a test writes seconds to move the
    // recording's clock and reads begun to count the recordings started.
    std::shared_ptr<CaptureScript> script;
    std::unique_ptr<VoiceInputModel> voice;
    std::unique_ptr<QWidget> window;
    // Owned by window through its layout, so it dangles once cleanup has reset window.
    VoiceInputView* view = nullptr;

    VoiceInputButton& button() const { return *view->button(); }
    std::vector<RecordedRequest> sends() const { return bench.f->server.requests("POST", bench.chat->base() + "/chat"); }
    QStringList leftovers() const { return QDir(folder->path()).entryList(QDir::Files); }
    // The button changes its width with its face, so the click goes to a fixed point near the left
    // edge, inside the 28 by 28 microphone as well as the pill.
    void click() { QTest::mouseClick(&button(), Qt::LeftButton, {}, QPoint(10, 10)); }

private Q_SLOTS:
    void init()
    {
        bench.setUp();
        bench.chat->seed({message(1, QStringLiteral("assistant"))});
        bench.model = makeModel(*bench.f, *bench.cache, bench.time);
        runTask(bench.model->start());
        folder = std::make_unique<QTemporaryDir>();
        script = std::make_shared<CaptureScript>();
        // The recorder takes its sound from the script, so no microphone is needed, and writes its
        // clips into folder, where leftovers() finds them.
        voice = std::make_unique<VoiceInputModel>(
            *bench.model, voiceInputServices(*bench.f->client),
            std::make_unique<VoiceRecorder>(ScriptedAudioCapture::factory(script), folder->path()));
        window = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(window.get());
        view = new VoiceInputView(*voice);
        column->addWidget(view);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup()
    {
        // The view goes before the voice model it was built on, and the voice model before the
        // bench's chat model. Leftover clips are looked for after the voice model has ended but
        // before folder is reset, since that deletes the directory with whatever is still in it.
        window.reset();
        endAndDrain(voice);
        QCOMPARE(leftovers(), QStringList());
        bench.tearDown();
        folder.reset();
    }

    // Microphone → pill with the running time → "Transcribing…" → microphone, and the
    // transcript sent.
    void clickRecordsAndThePillSends()
    {
        QCOMPARE(button().face(), VoiceInputButton::Face::microphone);
        QCOMPARE(button().toolTip(), VoiceInputButton::voiceMessageTip);
        QCOMPARE(button().size(), QSize(28, 28));
        click();
        QTRY_COMPARE(button().face(), VoiceInputButton::Face::recording);
        QCOMPARE(button().toolTip(), VoiceInputButton::stopAndSendTip);
        QCOMPARE(button().clock(), QStringLiteral("0:00"));
        // The clock cuts fractions off: 65.9 becomes 65 whole seconds, 1:05, where rounding would
        // show 1:06.
        script->seconds = 65.9;
        QTRY_COMPARE(button().clock(), QStringLiteral("1:05"));
        QCOMPARE(button().height(), 28);

        // The reply is held back so that the transcribing face lasts until the test has seen it.
        // The handler captures a copy, and release() below has to reach the wait() in that copy.
        HeldReply held;
        bench.f->server.handle("POST", transcribePath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"text":"Ship it."})", "application/json");
        });
        click();
        QTRY_COMPARE(button().face(), VoiceInputButton::Face::transcribing);
        click(); // nothing to click while transcribing
        held.release();
        QTRY_COMPARE(button().face(), VoiceInputButton::Face::microphone);
        // Compared without waiting: the message must already have reached the service when the
        // microphone face is back.
        QCOMPARE(sends().size(), size_t(1));
        QCOMPARE(bodyOf(sends().back()).value(QStringLiteral("text")).toString(), QStringLiteral("Ship it."));
        // Still one recording, so the click during the transcription did not start a second.
        QCOMPARE(script->begun, 1);
    }

    // Shift held by itself records; letting go puts the transcript into the draft.
    void shiftHoldFillsTheDraft()
    {
        bench.f->server.script("POST", transcribePath, {200, R"({"text":"from the hold"})"});
        bench.model->setInput(QStringLiteral("Note"));
        // The key goes to the native window, not to the voice control, so the hold has to be
        // noticed without the control being the target.
        QTest::keyPress(window->windowHandle(), Qt::Key_Shift);
        QTRY_COMPARE(button().face(), VoiceInputButton::Face::recording);
        QTest::keyRelease(window->windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
        // The transcript is added after the existing draft with one space between: "Note" and
        // "from the hold".
        QTRY_COMPARE(bench.model->input(), QStringLiteral("Note from the hold"));
        QTRY_COMPARE(button().face(), VoiceInputButton::Face::microphone);
        QVERIFY(sends().empty());
    }

    // The composer hidden mid-recording throws the clip away: nothing sent, no file.
    void leavingTheScreenCancels()
    {
        click();
        QTRY_COMPARE(button().face(), VoiceInputButton::Face::recording);
        // The clip is on disk while recording, which gives the empty folder below its meaning.
        QCOMPARE(leftovers().size(), 1);
        window->hide();
        // Checked with no event handling in between: hiding has to stop the recording and remove
        // the file before hide() returns.
        QVERIFY(!voice->recorder().isRecording());
        QCOMPARE(leftovers(), QStringList());
        // Lets queued work run first, so that a late transcription or send has its chance to show
        // up.
        drainEvents();
        QVERIFY(sends().empty());
        QVERIFY(bench.f->server.requests("POST", transcribePath).empty());
    }

    // The composer carries the voice control between the key hint and the send button.
    void composerHoldsTheVoiceControl()
    {
        // This composer brings its own voice control, separate from the view that init put in
        // window.
        LoneComposer composerAlone(*bench.model, *bench.f->client);
        ChatComposerView& composer = composerAlone.view;
        auto* control = composer.findChild<VoiceInputView*>();
        QVERIFY(control);
        composer.resize(600, 200);
        composer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&composer));
        QVERIFY(composer.keyHint()->geometry().right() < control->geometry().left());
        QVERIFY(control->geometry().right() < composer.sendButton()->geometry().left());
        QVERIFY(control->shiftToTalk()->isWatching());
    }
};

QTEST_MAIN(tst_VoiceInputView)
#include "tst_VoiceInputView.moc"
