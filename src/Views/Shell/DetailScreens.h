#pragma once

#include "Views/Navigation/DetailScreenRegistry.h"

// Every feature's detail screens: the one list a new feature's screens are added to. It is made
// where the application wires each feature to the session (App/Shell/DetailScreens.cpp).
namespace DetailScreens {

const DetailScreenRegistry& all();

} // namespace DetailScreens
