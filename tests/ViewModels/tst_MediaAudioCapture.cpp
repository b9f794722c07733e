// The system recorder against a real sound server: a PulseAudio server of the test's own,
// whose only source is a sine tone, stands in for the microphone. The clip that comes back
// is an MPEG-4 file, and no file stays behind.

#include "TestSupport.h"
#include "ViewModels/MediaAudioCapture.h"
#include "ViewModels/VoiceRecorder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class tst_MediaAudioCapture : public QObject {
    Q_OBJECT
    QTemporaryDir runtime;
    QTemporaryDir clips;
    QProcess server;
    QString skipReason;

private Q_SLOTS:
    void initTestCase()
    {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (pulseaudio.isEmpty()) {
            skipReason = QStringLiteral("no PulseAudio server is installed to stand in for a microphone");
            return;
        }
        const QString socket = runtime.filePath(QStringLiteral("native"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), runtime.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), runtime.filePath(QStringLiteral("pulse")));
        server.setProcessEnvironment(env);
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.setStandardOutputFile(QProcess::nullDevice());
        // No configuration file: only the socket and one source, a tone. Left behind by a
        // test that crashed, the server ends itself half a minute after its last client.
        server.start(pulseaudio, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                                  QStringLiteral("--exit-idle-time=30"), QStringLiteral("--use-pid-file=no"),
                                  QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-level=error"),
                                  QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket,
                                  QStringLiteral("--load=module-sine-source source_name=dictation_test rate=44100")});
        if (!server.waitForStarted(10000)) {
            skipReason = QStringLiteral("the PulseAudio server could not be started: ") + server.errorString();
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket) || server.state() == QProcess::NotRunning, 10000);
        if (server.state() == QProcess::NotRunning) {
            skipReason = QStringLiteral("the PulseAudio server ended at once (exit code %1)").arg(server.exitCode());
            return;
        }
        // Before anything asks Qt for audio devices.
        qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
    }
    void cleanupTestCase()
    {
        if (server.state() != QProcess::NotRunning) {
            server.kill();
            server.waitForFinished(10000);
        }
    }

    void recordsAnMpeg4Clip()
    {
        if (!skipReason.isEmpty())
            QSKIP(qPrintable(skipReason));
        auto recorder = std::make_unique<VoiceRecorder>([] { return std::make_unique<MediaAudioCapture>(); },
                                                        clips.path());
        const bool started = runTask(recorder->start());
        QVERIFY2(started, qPrintable(recorder->failureText()));
        QCOMPARE(QDir(clips.path()).entryList(QDir::Files).size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(recorder->elapsed() >= 1.0, 20000);
        const std::optional<QByteArray> clip = runTask(recorder->stop());
        QVERIFY(clip);
        QVERIFY2(clip->size() >= 1500, qPrintable(QString::number(clip->size())));
        QCOMPARE(clip->mid(4, 4), QByteArray("ftyp"));
        QCOMPARE(QDir(clips.path()).entryList(QDir::Files), QStringList());
        endAndDrain(recorder);
    }
};

QTEST_GUILESS_MAIN(tst_MediaAudioCapture)
#include "tst_MediaAudioCapture.moc"
