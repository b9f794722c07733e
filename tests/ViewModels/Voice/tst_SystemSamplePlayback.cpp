// The audio playback module is loaded with the first clip, as the app plays it: a process has
// nothing of Qt Multimedia until a sample is played; then the module's player plays, and
// reports bytes that are no audio as a failure. The sound client is pointed at a server that
// does not exist, so nothing is heard.

#include "LoadedLibraries.h"
#include "TestSupport.h"
#include "ViewModels/Voice/SystemSamplePlayback.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class tst_SystemSamplePlayback : public QObject {
    Q_OBJECT
    QTemporaryDir noServer;

private Q_SLOTS:
    void loadsWithTheFirstClip()
    {
        qputenv("PULSE_SERVER", QDir(noServer.path()).filePath(QStringLiteral("no-server")).prepend("unix:").toUtf8());
        QVERIFY(!SystemSamplePlayback::isLoaded());
        for (const char* library : {"liborvane_audioplayback", "libQt6Multimedia"})
            QVERIFY2(!libraryLoaded(library), library);

        std::unique_ptr<SamplePlayback> playback = SystemSamplePlayback::make();
        QVERIFY2(playback, qPrintable(SystemSamplePlayback::errorString()));
        QVERIFY(libraryLoaded("libQt6Multimedia"));

        int failures = 0;
        playback->play(QByteArray("these bytes are no audio of any kind, just text"), [&] { ++failures; });
        QTRY_COMPARE_WITH_TIMEOUT(failures, 1, 10000);
        playback.reset();
        drainEvents();
    }
};

QTEST_GUILESS_MAIN(tst_SystemSamplePlayback)
#include "tst_SystemSamplePlayback.moc"
