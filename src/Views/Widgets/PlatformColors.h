#pragma once

#include "Views/Widgets/Theme.h"

// Colours the screens take from the platform's standard set rather than the theme.
namespace PlatformColors {

// The standard orange, in its dark and light values.
inline constexpr ThemeColor orange{0xFF9F0A, 0xFF9500};

} // namespace PlatformColors
