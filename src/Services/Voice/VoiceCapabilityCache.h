#pragma once

#include <QString>

#include <optional>

// The last known answer of the voice capability check, kept in the user's settings so
// that a screen shows the right state before the check answers. Only a successful
// check writes it; nothing removes it.
namespace VoiceCapabilityCache {

inline const QString settingsKey = QStringLiteral("qx-voice-available");

// Nothing before the first successful check, or when the stored value is not a Boolean.
std::optional<bool> lastKnown();
void store(bool available);

} // namespace VoiceCapabilityCache
