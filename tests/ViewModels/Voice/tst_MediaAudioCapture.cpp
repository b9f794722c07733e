// The system recorder against a real sound server: a PulseAudio server of the test's own,
// whose only source carries a sine tone, stands in for the microphone. The clip that comes back
// is a WAV file of 16-bit samples in one channel that holds every second recorded, the
// recorder's clock runs from the samples captured, no file stays behind, and the stand-in
// transcribes the clip.

#include "Services/Voice/VoiceService.h"
#include "StandInFixture.h"
#include "StandInVoiceRoutes.h"
#include "TestSupport.h"
#include "ViewModels/Voice/MediaAudioCapture.h"
#include "ViewModels/Voice/VoiceInputModel.h"
#include "ViewModels/Voice/VoiceRecorder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstdlib>

namespace {

// The parts of a WAV file the test looks at, read by hand from its canonical layout.
struct WavClip {
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    qint64 declaredBytes = 0;
    QByteArray samples;

    static std::optional<WavClip> read(const QByteArray& bytes)
    {
        if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(8, 8) != "WAVEfmt " || bytes.mid(36, 4) != "data")
            return std::nullopt;
        const char* d = bytes.constData();
        WavClip clip;
        clip.format = qFromLittleEndian<quint16>(d + 20);
        clip.channels = qFromLittleEndian<quint16>(d + 22);
        clip.sampleRate = int(qFromLittleEndian<quint32>(d + 24));
        clip.bitsPerSample = qFromLittleEndian<quint16>(d + 34);
        clip.declaredBytes = qFromLittleEndian<quint32>(d + 40);
        clip.samples = bytes.mid(44);
        return clip;
    }
    double seconds() const { return double(samples.size()) / (2.0 * sampleRate); }
    // How many samples are far from silence.
    qint64 loudSamples() const
    {
        qint64 loud = 0;
        for (qsizetype i = 0; i + 1 < samples.size(); i += 2)
            loud += std::abs(qFromLittleEndian<qint16>(samples.constData() + i)) > 300 ? 1 : 0;
        return loud;
    }
};

} // namespace

class tst_MediaAudioCapture : public QObject {
    Q_OBJECT
    QTemporaryDir runtime;
    QTemporaryDir clips;
    QProcess server;
    std::unique_ptr<QAudioSource> listener;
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
        // No configuration file: only the socket and one source, a tone played into a sink
        // that plays to nowhere, heard through that sink's monitor (made a source of its
        // own, as Qt lists no monitors). The sink keeps time as a sound card does and hands
        // the tone over as it passes (PulseAudio's tone source would hand over two seconds
        // at once, ahead of time). Left behind by a test that crashed, the server ends
        // itself half a minute after its last client.
        server.start(pulseaudio, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                                  QStringLiteral("--exit-idle-time=30"), QStringLiteral("--use-pid-file=no"),
                                  QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-level=error"),
                                  QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket,
                                  QStringLiteral("--load=module-null-sink sink_name=dictation_test rate=44100"),
                                  QStringLiteral("--load=module-sine sink=dictation_test frequency=440"),
                                  QStringLiteral("--load=module-remap-source source_name=microphone "
                                                 "master=dictation_test.monitor channels=1")});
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

        // The sink plays in blocks as long as its listeners allow, two seconds when nobody
        // asks for less: a listener of the test's own that asks for 20 ms keeps it at a
        // sound card's pace, once the block it was in has passed.
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        QVERIFY2(!device.isNull(), "the sound server offers no source");
        QAudioFormat format;
        format.setSampleRate(16000);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        listener = std::make_unique<QAudioSource>(device, format);
        listener->setBufferSize(format.bytesForDuration(20000));
        QIODevice* heard = listener->start();
        QVERIFY(heard);
        connect(heard, &QIODevice::readyRead, heard, [heard] { heard->readAll(); });
        QTest::qWait(2500);
    }
    void cleanupTestCase()
    {
        listener.reset();
        if (server.state() != QProcess::NotRunning) {
            server.kill();
            server.waitForFinished(10000);
        }
    }

    // Three seconds of the tone come back as three seconds of sound, and the pill's clock
    // counts them.
    void keepsEverySecondRecorded()
    {
        if (!skipReason.isEmpty())
            QSKIP(qPrintable(skipReason));
        auto recorder = std::make_unique<VoiceRecorder>([] { return std::make_unique<MediaAudioCapture>(); },
                                                        clips.path());
        const bool started = runTask(recorder->start());
        QVERIFY2(started, qPrintable(recorder->failureText()));
        QElapsedTimer wall;
        wall.start();
        QCOMPARE(QDir(clips.path()).entryList(QDir::Files).size(), 1);
        QCOMPARE(VoiceInputModel::clockText(recorder->elapsed()), QStringLiteral("0:00"));

        QTRY_VERIFY_WITH_TIMEOUT(recorder->elapsed() >= 1.0, 20000);
        QCOMPARE(VoiceInputModel::clockText(recorder->elapsed()), QStringLiteral("0:01"));
        QTRY_VERIFY_WITH_TIMEOUT(recorder->elapsed() >= 3.0, 20000);
        QCOMPARE(VoiceInputModel::clockText(recorder->elapsed()), QStringLiteral("0:03"));
        const double clock = recorder->elapsed();
        const std::optional<QByteArray> bytes = runTask(recorder->stop());
        const double recorded = double(wall.elapsed()) / 1000.0;
        QVERIFY(bytes);
        QCOMPARE(QDir(clips.path()).entryList(QDir::Files), QStringList());

        const std::optional<WavClip> clip = WavClip::read(*bytes);
        QVERIFY2(clip, qPrintable(QString::fromLatin1(bytes->left(16).toHex(' '))));
        QCOMPARE(clip->format, 1); // PCM
        QCOMPARE(clip->channels, 1);
        QCOMPARE(clip->bitsPerSample, 16);
        QCOMPARE(clip->sampleRate, MediaAudioCapture::clipSampleRate);
        QCOMPARE(clip->declaredBytes, qint64(clip->samples.size()));
        // The clip holds the time that passed between start and stop, and what the clock
        // showed last (the clock is read every 0.2 s).
        QVERIFY2(std::abs(clip->seconds() - recorded) <= 0.3,
                 qPrintable(QStringLiteral("clip %1 s, recorded %2 s").arg(clip->seconds()).arg(recorded)));
        QVERIFY2(clip->seconds() >= clock && clip->seconds() - clock <= 0.3,
                 qPrintable(QStringLiteral("clip %1 s, clock %2 s").arg(clip->seconds()).arg(clock)));
        // It is the tone, not silence.
        QVERIFY2(clip->loudSamples() > clip->samples.size() / 8, qPrintable(QString::number(clip->loudSamples())));
        endAndDrain(recorder);

        // Uploaded as the composer uploads it, the stand-in hears it.
        StandInFixture standIn(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        standIn.signIn();
        VoiceService voice(*standIn.client);
        QCOMPARE(runTask(voice.transcribe(*bytes, VoiceInputModel::uploadName, VoiceInputModel::uploadMime)),
                 QString::fromUtf8(StandInVoice::transcriptText));
    }
};

QTEST_GUILESS_MAIN(tst_MediaAudioCapture)
#include "tst_MediaAudioCapture.moc"
