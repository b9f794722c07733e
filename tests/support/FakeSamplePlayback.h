#pragma once

// A playback that plays nothing: it keeps the clips it is given and the failure callback of
// the last one, so a test can say when a clip "turns out" not to play.

#include "ViewModels/Settings/IdentitySettingsModel.h"
#include "ViewModels/Voice/SamplePlayback.h"

#include <QList>

#include <memory>

struct PlaybackScript {
    bool refuse = false; // the factory makes no playback
    int made = 0;
    int destroyed = 0;
    QList<QByteArray> clips;
    SamplePlayback::Failed failed; // the last clip's
};

class FakeSamplePlayback final : public SamplePlayback {
public:
    explicit FakeSamplePlayback(std::shared_ptr<PlaybackScript> script) : m_script(std::move(script)) {}
    ~FakeSamplePlayback() override
    {
        ++m_script->destroyed;
        m_script->failed = nullptr;
    }

    void play(QByteArray clip, Failed failed) override
    {
        m_script->clips << clip;
        m_script->failed = std::move(failed);
    }

    static IdentitySettingsModel::PlaybackFactory factory(std::shared_ptr<PlaybackScript> script)
    {
        return [script]() -> std::unique_ptr<SamplePlayback> {
            if (script->refuse)
                return nullptr;
            ++script->made;
            return std::make_unique<FakeSamplePlayback>(script);
        };
    }

private:
    std::shared_ptr<PlaybackScript> m_script;
};
