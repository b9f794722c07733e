#include "Core/Foundation/PreferenceNotifier.h"

PreferenceNotifier& PreferenceNotifier::shared()
{
    static PreferenceNotifier* notifier = new PreferenceNotifier; // lives as long as the process
    return *notifier;
}
