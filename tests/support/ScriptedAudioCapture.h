#pragma once

// A capture that records nothing: it writes the clip file itself, from a script the test
// holds and may change while the recording runs.

#include "ViewModels/Voice/AudioClipCapture.h"
#include "ViewModels/Voice/VoiceRecorder.h"

#include <QCoroSignal>
#include <QFile>
#include <QTimer>

#include <memory>

struct CaptureScript {
    std::optional<QString> refusal; // begin fails with this text (after writing the file)
    double seconds = 0;             // what recordedSeconds() reports
    QByteArray clip = QByteArray(4000, 'c'); // the file's content once finished
    bool writeClip = true;          // false: the file is gone when the recording finishes
    bool holdBegin = false;         // true: begin waits until `release` fires
    QTimer release;
    int begun = 0;
    int finished = 0;
    int destroyed = 0;
    QString lastFile;
};

class ScriptedAudioCapture final : public AudioClipCapture {
public:
    explicit ScriptedAudioCapture(std::shared_ptr<CaptureScript> script) : m_script(std::move(script)) {}
    ~ScriptedAudioCapture() override { ++m_script->destroyed; }

    QCoro::Task<std::optional<QString>> begin(QString filePath) override
    {
        ++m_script->begun;
        m_file = filePath;
        m_script->lastFile = filePath;
        QFile file(filePath);
        if (file.open(QIODevice::WriteOnly))
            file.write("partial");
        if (m_script->holdBegin) {
            auto released = qCoro(&m_script->release, &QTimer::timeout);
            co_await released;
        }
        co_return m_script->refusal;
    }
    double recordedSeconds() const override { return m_script->seconds; }
    QCoro::Task<void> finish() override
    {
        ++m_script->finished;
        if (!m_script->writeClip) {
            QFile::remove(m_file);
            co_return;
        }
        QFile file(m_file);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(m_script->clip);
    }

    static VoiceRecorder::CaptureFactory factory(std::shared_ptr<CaptureScript> script)
    {
        return [script] { return std::make_unique<ScriptedAudioCapture>(script); };
    }

private:
    std::shared_ptr<CaptureScript> m_script;
    QString m_file;
};
