/*
 * Joins a new status strip to the team's model: model signals push the current texts into the
 * strip, and its retry click runs the caller's callback.
 */
#include "Views/Teams/TeamToolStatusStrip.h"

#include "ViewModels/Teams/TeamMenuViewModel.h"
#include "Views/Tools/ToolStatusStrip.h"

namespace TeamToolStatusStrip {

ToolStatusStrip* make(TeamMenuViewModel& vm, std::function<bool()> offerRetry, std::function<void()> retry,
                      QWidget* parent)
{
    auto* strip = new ToolStatusStrip(parent);
    // An empty `offerRetry` counts as no. The strip is the context object of the connections, so
    // they end with it and its captured pointer is not used afterwards.
    const auto sync = [strip, &vm, offerRetry] {
        strip->setTexts(vm.notice(), vm.error(), offerRetry && offerRetry());
    };
    for (auto signal : {&TeamMenuViewModel::noticeChanged, &TeamMenuViewModel::errorChanged,
                        &TeamMenuViewModel::isLoadingChanged, &TeamMenuViewModel::isLoadedChanged,
                        &TeamMenuViewModel::usageChanged})
        QObject::connect(&vm, signal, strip, sync);
    QObject::connect(strip, &ToolStatusStrip::retryClicked, strip, [retry] {
        if (retry)
            retry();
    });
    // Shows a notice or error that was set before the strip existed.
    sync();
    return strip;
}

} // namespace TeamToolStatusStrip
