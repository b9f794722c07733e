/*
 * Makes microphone captures through a factory from a module loaded at run time, with one module
 * object behind all three functions.
 */
#include "ViewModels/Voice/SystemAudioCapture.h"

#include "Models/Foundation/LoadableModule.h"
#include "ViewModels/Voice/AudioCaptureFactory.h"

namespace {

LoadableModule& module()
{
    // Built on first use, not at program start.
    static LoadableModule m(QStringLiteral(ORVANE_AUDIOCAPTURE_MODULE));
    return m;
}

} // namespace

namespace SystemAudioCapture {

std::unique_ptr<AudioClipCapture> make()
{
    AudioCaptureFactory* factory = module().factory<AudioCaptureFactory>();
    // The caller gets null and must handle it.
    if (!factory) {
        qWarning("the microphone cannot be recorded: %s", qPrintable(module().errorString()));
        return nullptr;
    }
    return factory->makeCapture();
}

QString errorString()
{
    return module().errorString();
}

bool isLoaded()
{
    return module().isLoaded();
}

} // namespace SystemAudioCapture
