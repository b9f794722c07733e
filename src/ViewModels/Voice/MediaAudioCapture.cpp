#include "ViewModels/Voice/MediaAudioCapture.h"

#include "Models/Voice/WavHeader.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

// How much sound the sound server gathers before handing it over: well under the 0.2 s at
// which the recorder reads the clock.
constexpr qint64 deliveryMicroseconds = 50'000;

// The format asked of the microphone: what the clip holds, when the microphone offers it.
QAudioFormat clipFormat()
{
    QAudioFormat format;
    format.setSampleRate(MediaAudioCapture::clipSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

bool isClipLayout(const QAudioFormat& format)
{
    return format.channelCount() == 1 && format.sampleFormat() == QAudioFormat::Int16;
}

// `frames` whole frames of `format` mixed down to one channel of 16-bit little-endian samples.
QByteArray monoPcm16(const QAudioFormat& format, const char* data, qint64 frames)
{
    QByteArray out(frames * WavHeader::bytesPerSample, Qt::Uninitialized);
    const int frameBytes = format.bytesPerFrame();
    const int sampleBytes = format.bytesPerSample();
    const int channels = format.channelCount();
    for (qint64 i = 0; i < frames; ++i) {
        const char* frame = data + i * frameBytes;
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += format.normalizedSampleValue(frame + c * sampleBytes);
        const float mixed = std::clamp(sum / float(channels), -1.0f, 1.0f);
        qToLittleEndian(qint16(std::lround(mixed * 32767.0f)), out.data() + i * WavHeader::bytesPerSample);
    }
    return out;
}

} // namespace

MediaAudioCapture::MediaAudioCapture() = default;

MediaAudioCapture::~MediaAudioCapture()
{
    // Ends the capture at once; the file stays as it is (the recorder deletes it).
    endCapture();
}

QCoro::Task<std::optional<QString>> MediaAudioCapture::begin(QString filePath)
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        co_return noMicrophoneText;
    QAudioFormat format = clipFormat();
    if (!device.isFormatSupported(format))
        format = device.preferredFormat();
    if (!format.isValid() || format.bytesPerFrame() <= 0)
        co_return notStartedText;
    m_format = format;

    m_file.setFileName(filePath);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || m_file.write(WavHeader::pcm16Mono(format.sampleRate(), 0)) != WavHeader::size)
        co_return notStartedText;

    m_source = std::make_unique<QAudioSource>(device, format);
    // A short buffer makes the sound server hand the samples over every 50 ms; PulseAudio's
    // own choice for a recording is seconds, between which the clock would stand still and
    // at whose end a stop would lose what the server still held.
    m_source->setBufferSize(format.bytesForDuration(deliveryMicroseconds));
    m_stream = m_source->start();
    if (!m_stream || m_source->error() != QAudio::NoError) {
        endCapture();
        co_return notStartedText;
    }
    m_arrivals = QObject::connect(m_stream, &QIODevice::readyRead, m_stream, [this] { takeSamples(); });
    co_return std::nullopt;
}

double MediaAudioCapture::recordedSeconds() const
{
    return m_format.sampleRate() > 0 ? double(m_frames) / m_format.sampleRate() : 0.0;
}

void MediaAudioCapture::takeSamples()
{
    if (!m_stream)
        return;
    const QByteArray arrived = m_stream->readAll();
    if (arrived.isEmpty())
        return;
    m_pending.append(arrived);
    const int frameBytes = m_format.bytesPerFrame();
    const qint64 frames = m_pending.size() / frameBytes;
    if (frames == 0)
        return;
    const qint64 used = frames * frameBytes;
    if (isClipLayout(m_format))
        m_file.write(m_pending.constData(), used);
    else
        m_file.write(monoPcm16(m_format, m_pending.constData(), frames));
    m_frames += frames;
    m_pending.remove(0, used);
}

void MediaAudioCapture::endCapture()
{
    if (m_source) {
        QObject::disconnect(m_arrivals);
        m_source->stop();
    }
    m_stream = nullptr;
    m_source.reset();
}

QCoro::Task<void> MediaAudioCapture::finish()
{
    if (!m_source)
        co_return;
    takeSamples(); // what the sound system holds for us still belongs to the clip
    endCapture();
    // The header declares every sample captured; a write that fell short leaves a file
    // shorter than its header says, which a reader can tell.
    if (m_file.seek(0))
        m_file.write(WavHeader::pcm16Mono(m_format.sampleRate(), m_frames * WavHeader::bytesPerSample));
    m_file.close();
}
