/*
 * Keeps no copy of the flag: each read and write goes through a fresh handle on the same stored
 * key.
 */
#include "ViewModels/Transcript/TeamFocusPreference.h"

#include "Core/Foundation/Preference.h"

namespace {

Preference<bool> stored()
{
    return {TeamFocusPreference::key, false};
}

} // namespace

TeamFocusPreference& TeamFocusPreference::shared()
{
    static TeamFocusPreference preference;
    return preference;
}

TeamFocusPreference::TeamFocusPreference()
{
    // setOn emits nothing itself; changed comes from this observer.
    stored().observe(this, [this] { Q_EMIT changed(); });
}

bool TeamFocusPreference::isOn() const
{
    return stored().value();
}

void TeamFocusPreference::setOn(bool on)
{
    if (isOn() != on)
        stored().set(on);
}
