#include "Services/Voice/VoiceCapabilityCache.h"

#include "Core/Foundation/Preference.h"

namespace {

Preference<bool, PreferenceFormat::Boolean> stored()
{
    return {VoiceCapabilityCache::settingsKey, false};
}

} // namespace

std::optional<bool> VoiceCapabilityCache::lastKnown()
{
    return stored().stored();
}

void VoiceCapabilityCache::store(bool available)
{
    stored().set(available);
}
