// The system recorder on a machine without a microphone (the test points the sound client
// at a server that does not exist): the start fails at once, says why, and leaves no file.

#include "TestSupport.h"
#include "ViewModels/Voice/MediaAudioCapture.h"
#include "ViewModels/Voice/VoiceRecorder.h"

#include <QDir>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>

class tst_MediaAudioCaptureWithoutMicrophone : public QObject {
    Q_OBJECT
    QTemporaryDir clips;

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("PULSE_SERVER", QDir(clips.path()).filePath(QStringLiteral("no-server")).prepend("unix:").toUtf8());
        if (!QMediaDevices::audioInputs().isEmpty())
            QSKIP("this machine has a microphone that the test cannot hide");
    }

    void startSaysNoMicrophone()
    {
        auto recorder = std::make_unique<VoiceRecorder>([] { return std::make_unique<MediaAudioCapture>(); },
                                                        clips.path());
        QVERIFY(!runTask(recorder->start()));
        QVERIFY(!recorder->isRecording());
        QCOMPARE(recorder->failureText(), MediaAudioCapture::noMicrophoneText);
        QCOMPARE(QDir(clips.path()).entryList(QDir::Files), QStringList());
        endAndDrain(recorder);
    }
};

QTEST_GUILESS_MAIN(tst_MediaAudioCaptureWithoutMicrophone)
#include "tst_MediaAudioCaptureWithoutMicrophone.moc"
