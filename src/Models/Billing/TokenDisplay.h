#pragma once

#include <QString>

// Token amounts as the interface shows them: billing, usage, budgets and runs.
namespace TokenDisplay {

// "◆ " and the amount rounded to a whole number (halves away from zero), grouped as
// the user's locale groups digits ("◆ 1,234,568" in English, "◆ 1.234.568" in German).
// Negative amounts and a value that is not a number show as "◆ 0". No unit conversion:
// the amount is already in tokens.
QString format(double tokens);

} // namespace TokenDisplay
