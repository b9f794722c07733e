// The system's player takes a clip from memory: the stand-in's sample (a second of silent MP3)
// plays to its end with no failure, and bytes that are no audio end as one failure, reported
// from the event loop. The sound client is pointed at a server that does not exist, so
// nothing is heard.

#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/Voice/MediaSamplePlayback.h"

#include "Services/Voice/VoiceService.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class tst_MediaSamplePlayback : public QObject {
    Q_OBJECT
    QTemporaryDir noServer;

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("PULSE_SERVER", QDir(noServer.path()).filePath(QStringLiteral("no-server")).prepend("unix:").toUtf8());
    }

    void theStandInsSamplePlaysToItsEnd()
    {
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f.signIn();
        const QByteArray clip = runTask(VoiceService(*f.client).previewVoice(
            QStringLiteral("ada"), QStringLiteral("EXAVITQu4vr4xnSDxMaL"), QStringLiteral("Hello")));
        MediaSamplePlayback playback;
        int failures = 0;
        playback.play(clip, [&] { ++failures; });
        QTRY_COMPARE_WITH_TIMEOUT(playback.player().mediaStatus(), QMediaPlayer::EndOfMedia, 10000);
        drainEvents();
        QCOMPARE(failures, 0);
        f.service.shutdown();
    }

    void bytesThatAreNoAudioFailOnce()
    {
        MediaSamplePlayback playback;
        int failures = 0;
        bool inPlay = true;
        bool calledInPlay = false;
        playback.play(QByteArray("these bytes are no audio of any kind, just text"), [&] {
            ++failures;
            calledInPlay = calledInPlay || inPlay;
        });
        inPlay = false;
        QTRY_COMPARE_WITH_TIMEOUT(failures, 1, 10000);
        QVERIFY(!calledInPlay);
        drainEvents();
        QCOMPARE(failures, 1);
    }
};

QTEST_GUILESS_MAIN(tst_MediaSamplePlayback)
#include "tst_MediaSamplePlayback.moc"
