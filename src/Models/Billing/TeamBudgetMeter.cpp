/*
 * Works out the figures for a budget meter. The whole percentage from percent() is the input for
 * both fill() and level(), while seed() starts from the budget itself. Doubles are checked against
 * the 64-bit range before they are cast.
 */
#include "Models/Billing/TeamBudgetMeter.h"

#include "Models/Billing/TokenFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace TeamBudgetMeter {

namespace {

// 2^63: the first whole number past the signed 64-bit range, exact as a double.
constexpr double pastInt64 = 9223372036854775808.0;

} // namespace

qint64 percent(double spendUsd, double budgetUsd)
{
    // Negated so that a budget that is not a number also counts as none; it would pass a plain "<=
    // 0" test.
    if (!(budgetUsd > 0) || std::isnan(spendUsd))
        return 0;
    const double share = std::trunc(spendUsd / budgetUsd * 100);
    // 2^63 itself no longer fits, hence ">="; -2^63 does fit, so the lower test is a strict "<".
    if (share >= pastInt64)
        return std::numeric_limits<qint64>::max();
    if (share < -pastInt64)
        return std::numeric_limits<qint64>::min();
    return qint64(share);
}

double fill(qint64 percent)
{
    // 250 gives a full bar and -5 an empty one.
    return double(std::clamp<qint64>(percent, 0, 100)) / 100;
}

Level level(qint64 percent)
{
    if (percent >= 100)
        return Level::Over;
    if (percent >= 80)
        return Level::Warning;
    return Level::Normal;
}

QString seed(double budgetUsd)
{
    if (!(budgetUsd > 0))
        return QStringLiteral("0");
    const double tokens = std::round(budgetUsd * TokenFormat::tokensPerDollar);
    if (!(tokens < pastInt64))
        return QStringLiteral("0");
    return QString::number(qint64(tokens));
}

} // namespace TeamBudgetMeter
