#include "Models/Strategy/StrategyFigure.h"

#include <QLocale>

#include <cmath>

namespace StrategyFigure {

std::optional<QString> wholeDigits(double value)
{
    // 2^63 is exact as a double; every double below it and at or above -2^63 fits.
    constexpr double bound = 9223372036854775808.0;
    if (!std::isfinite(value) || value != std::round(value) || value >= bound || value < -bound)
        return std::nullopt;
    return QString::number(static_cast<qint64>(value));
}

QString shortest(double value)
{
    if (const std::optional<QString> whole = wholeDigits(value))
        return *whole;
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString twoDecimals(double value)
{
    if (const std::optional<QString> whole = wholeDigits(value))
        return *whole;
    return QString::number(value, 'f', 2);
}

} // namespace StrategyFigure
