// The dictation recorder: the clip's file name, what each ending hands back, the elapsed
// time and the 120-second cap, and the temporary file gone after every ending.

#include "ScriptedAudioCapture.h"
#include "TestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// A test steers the fake capture by changing the fields of the script and reads back what the
// recorder did from its counters and from the files in the folder.
class tst_VoiceRecorder : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> folder;
    // Shared with the factory's captures, so a test can change it while a recording runs and still
    // read the counters after the recorder is destroyed.
    std::shared_ptr<CaptureScript> script;
    std::unique_ptr<VoiceRecorder> recorder;

    QStringList leftovers() const { return QDir(folder->path()).entryList(QDir::Files); }
    // A QVERIFY that fails in this helper returns from the helper, not from the test that called
    // it.
    void startRecording()
    {
        QVERIFY(runTask(recorder->start()));
        QVERIFY(recorder->isRecording());
        // Exactly one file also means that an earlier recording's file was removed before this one
        // began.
        QCOMPARE(leftovers().size(), 1);
    }

private Q_SLOTS:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        script = std::make_shared<CaptureScript>();
        recorder = std::make_unique<VoiceRecorder>(ScriptedAudioCapture::factory(script), folder->path());
    }
    void cleanup()
    {
        // The recorder ends and its pending events run before the folder is removed, because that
        // work may still touch the clip's file.
        endAndDrain(recorder);
        folder.reset();
    }

    void fileNameIsUpperCaseUuid()
    {
        // The id is given in lower case, which is also how QUuid prints it, so the expected name
        // shows that the recorder changes the case itself.
        const QUuid id = QUuid::fromString(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"));
        QCOMPARE(VoiceRecorder::clipFileName(id), QStringLiteral("qx-voice-0F8FAD5B-D9CB-469F-A165-70867728950E.wav"));
    }

    // Every way a recording ends leaves no file behind, and only a stop or the cap hands
    // the clip over.
    void fileGoneAfterEveryEnding_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("handsClip");
        QTest::newRow("stop") << "stop" << true;
        QTest::newRow("cancel") << "cancel" << false;
        QTest::newRow("cap") << "cap" << true;
        QTest::newRow("recorder destroyed") << "destroy" << false;
        QTest::newRow("start refused") << "refused" << false;
        QTest::newRow("cancelled while starting") << "cancel-starting" << false;
        QTest::newRow("destroyed while starting") << "destroy-starting" << false;
    }
    void fileGoneAfterEveryEnding()
    {
        QFETCH(QString, ending);
        QFETCH(bool, handsClip);
        std::optional<QByteArray> clip;
        int autoStops = 0;
        recorder->setOnAutoStop([&](std::optional<QByteArray> bytes) {
            ++autoStops;
            // By the time the owner hears of an automatic stop, the recorder must already count as
            // idle.
            QVERIFY(!recorder->isRecording());
            clip = std::move(bytes);
        });
        if (ending == QLatin1String("refused")) {
            script->refusal = QStringLiteral("The device is busy");
            QVERIFY(!runTask(recorder->start()));
            QCOMPARE(recorder->failureText(), QStringLiteral("The device is busy"));
        } else if (ending.endsWith(QLatin1String("-starting"))) {
            // The end arrives while the capture is still starting.
            script->holdBegin = true;
            // The task is kept instead of run to its end, so that the cancel or the destruction
            // below falls between the start and the capture's answer.
            auto starting = recorder->start();
            QVERIFY(!recorder->isRecording());
            if (ending == QLatin1String("cancel-starting"))
                recorder->cancel();
            else
                recorder.reset();
            // A zero timer fires on a later pass of the event loop, hence after the recorder was
            // cancelled or destroyed.
            script->release.setSingleShot(true);
            script->release.start(0);
            // The start must still finish, with false, even when its recorder no longer exists.
            const bool started = runTask(std::move(starting));
            QVERIFY(!started);
        } else {
            startRecording();
            if (ending == QLatin1String("stop"))
                clip = runTask(recorder->stop());
            else if (ending == QLatin1String("cancel"))
                recorder->cancel();
            else if (ending == QLatin1String("destroy"))
                recorder.reset();
            else {
                // The cap is inclusive: exactly 120.0 seconds is enough to end the recording.
                script->seconds = 120.0;
                QTRY_COMPARE(autoStops, 1);
            }
        }
        drainEvents();
        QCOMPARE(leftovers(), QStringList());
        // After a stop the clip is the task's result; after the cap it comes through the callback.
        // The other endings leave it unset.
        QCOMPARE(clip.has_value(), handsClip);
        if (handsClip)
            QCOMPARE(*clip, script->clip);
        if (recorder)
            QVERIFY(!recorder->isRecording());
        // Each capture that began must also have been released, whichever way the recording ended.
        QCOMPARE(script->destroyed, script->begun);
    }

    // Elapsed follows the capture at every tick and keeps its last value after a stop.
    void elapsedKeptAfterStop()
    {
        startRecording();
        script->seconds = 3.5;
        QTRY_COMPARE(recorder->elapsed(), 3.5);
        QVERIFY(runTask(recorder->stop()));
        QCOMPARE(recorder->elapsed(), 3.5);
        // The capture already reports 0.2 when the second recording starts, yet elapsed reads 0.0:
        // a start resets it, and the capture's time comes in with a later tick.
        script->seconds = 0.2;
        startRecording();
        QCOMPARE(recorder->elapsed(), 0.0);
    }

    void stopWithNothingRecording()
    {
        QCOMPARE(runTask(recorder->stop()), std::nullopt);
        QVERIFY(!recorder->isRecording());
        QCOMPARE(script->begun, 0);
    }

    // A file that is gone by the end gives no bytes; a cap that ends such a recording
    // still tells the owner.
    void unreadableClipGivesNone()
    {
        script->writeClip = false;
        std::vector<std::optional<QByteArray>> autoStops;
        recorder->setOnAutoStop([&](std::optional<QByteArray> bytes) { autoStops.push_back(std::move(bytes)); });
        startRecording();
        QCOMPARE(runTask(recorder->stop()), std::nullopt);
        startRecording();
        script->seconds = 121.0;
        // Two recordings ran but one entry arrives, because the first was ended by stop(), which
        // answers through its task and not through the callback.
        QTRY_COMPARE(autoStops.size(), size_t(1));
        QCOMPARE(autoStops.front(), std::nullopt);
    }

    void twoRecordingsUseTwoFiles()
    {
        startRecording();
        // Copied now, since the second start overwrites lastFile.
        const QString first = script->lastFile;
        runTask(recorder->stop());
        startRecording();
        QVERIFY(script->lastFile != first);
        static const QRegularExpression name(QStringLiteral("^qx-voice-[0-9A-F-]{36}\\.wav$"));
        QVERIFY(name.match(QFileInfo(script->lastFile).fileName()).hasMatch());
        QCOMPARE(QFileInfo(script->lastFile).absolutePath(), QFileInfo(folder->path()).absoluteFilePath());
    }

    // A second start while one runs leaves the running one alone.
    void startWhileRecording()
    {
        startRecording();
        // The refused start must not reach the capture either: begun stays at 1, and the clip
        // handed over later is the first recording's.
        QVERIFY(!runTask(recorder->start()));
        QVERIFY(recorder->isRecording());
        QCOMPARE(script->begun, 1);
        QCOMPARE(runTask(recorder->stop()), std::optional<QByteArray>(script->clip));
    }
};

QTEST_GUILESS_MAIN(tst_VoiceRecorder)
#include "tst_VoiceRecorder.moc"
