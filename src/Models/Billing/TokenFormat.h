#pragma once

#include <QString>

// Dollar amounts shown as tokens, the in-product unit written with "◆".
namespace TokenFormat {

// Tokens per US dollar; fixed in the program. Callers that take a token amount typed
// by the user divide by it before they send dollars.
inline constexpr double tokensPerDollar = 2000.0;

// "◆ " and the amount in tokens: dollars × 2000, rounded to the nearest whole number
// (halves away from zero), digits grouped in threes with commas, a hyphen-minus before
// a negative amount ("◆ 24,691", "◆ -1,500"). The same under every user locale. An
// amount without a whole number of tokens in the 64-bit range (not a number, infinite,
// too large) gives "◆ —".
QString diamonds(double usd);

} // namespace TokenFormat
