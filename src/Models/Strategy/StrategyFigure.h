#pragma once

#include <QString>

#include <optional>

// How the strategy's figures are written: a whole number within the signed 64-bit range in
// plain digits ("-3", "25000"); anything else in the form its caller picks.
namespace StrategyFigure {

// The digits of a whole `value` within the 64-bit range; none for a fraction, a value that
// is not finite or one outside the range (1e20).
std::optional<QString> wholeDigits(double value);
// Whole digits, else the shortest text that reads back as the same number ("2.5", "1e+20").
QString shortest(double value);
// Whole digits, else two decimals after a "." whatever the locale ("2.50", "-1.25").
QString twoDecimals(double value);

} // namespace StrategyFigure
