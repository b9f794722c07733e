/*
 * Reads and writes one stored boolean through a Preference built anew per call, keeping no copy
 * here.
 */
#include "ViewModels/Foundation/MotionPreference.h"

#include "Core/Foundation/Preference.h"

namespace MotionPreference {

namespace {

Preference<bool> stored()
{
    return {reduceMotionKey, false};
}

} // namespace

bool reduceMotion()
{
    return stored().value();
}

void setReduceMotion(bool reduce)
{
    stored().set(reduce);
}

} // namespace MotionPreference
