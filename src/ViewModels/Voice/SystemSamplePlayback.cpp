/*
 * Makes clip playbacks through a factory taken from a run-time module, whose load state and error
 * text the other functions report.
 */
#include "ViewModels/Voice/SystemSamplePlayback.h"

#include "Models/Foundation/LoadableModule.h"
#include "ViewModels/Voice/SamplePlaybackFactory.h"

namespace {

LoadableModule& module()
{
    // One instance, constructed at the first call.
    static LoadableModule m(QStringLiteral(ORVANE_AUDIOPLAYBACK_MODULE));
    return m;
}

} // namespace

namespace SystemSamplePlayback {

std::unique_ptr<SamplePlayback> make()
{
    SamplePlaybackFactory* factory = module().factory<SamplePlaybackFactory>();
    // Failure is logged and returned as null, not thrown.
    if (!factory) {
        qWarning("no clip can be played: %s", qPrintable(module().errorString()));
        return nullptr;
    }
    return factory->makePlayback();
}

QString errorString()
{
    return module().errorString();
}

bool isLoaded()
{
    return module().isLoaded();
}

} // namespace SystemSamplePlayback
