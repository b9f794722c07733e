// The audio capture module is loaded with the first recording, as the app runs it: a process
// has nothing of Qt Multimedia until the recorder starts; then the system's recorder runs. The
// sound client is pointed at a server that does not exist, so the start reaches the system's
// recorder and fails there, saying that there is no microphone.

#include "LoadedLibraries.h"
#include "TestSupport.h"
#include "ViewModels/Voice/MediaAudioCapture.h"
#include "ViewModels/Voice/SystemAudioCapture.h"
#include "ViewModels/Voice/VoiceRecorder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class tst_SystemAudioCapture : public QObject {
    Q_OBJECT
    QTemporaryDir noServer;

private Q_SLOTS:
    void loadsWithTheFirstRecording()
    {
        qputenv("PULSE_SERVER", QDir(noServer.path()).filePath(QStringLiteral("no-server")).prepend("unix:").toUtf8());
        auto recorder = std::make_unique<VoiceRecorder>(); // the system's recorder, as the app makes it
        QVERIFY(!SystemAudioCapture::isLoaded());
        for (const char* library : {"liborvane_audiocapture", "libQt6Multimedia"})
            QVERIFY2(!libraryLoaded(library), library);

        const bool started = runTask(recorder->start());
        QVERIFY2(SystemAudioCapture::isLoaded(), qPrintable(SystemAudioCapture::errorString()));
        QVERIFY(libraryLoaded("libQt6Multimedia"));
        if (started) {
            recorder->cancel();
            endAndDrain(recorder);
            QSKIP("this machine has a microphone that the test cannot hide");
        }
        QCOMPARE(recorder->failureText(), MediaAudioCapture::noMicrophoneText);
        endAndDrain(recorder);
    }
};

QTEST_GUILESS_MAIN(tst_SystemAudioCapture)
#include "tst_SystemAudioCapture.moc"
