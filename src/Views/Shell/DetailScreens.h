#pragma once

#include "Views/Screens/DetailScreenRegistry.h"

// Every feature's detail screens: the one list a new feature's screens are added to.
namespace DetailScreens {

const DetailScreenRegistry& all();

} // namespace DetailScreens
