#pragma once

#include <QString>
#include <QtGlobal>

// How a team's monthly spend stands against its budget, as the budget panel shows it.
namespace TeamBudgetMeter {

// How full the meter reads: below 80 %, from 80 % to 99 %, and 100 % or more.
enum class Level { Normal, Warning, Over };

// The spend as a whole percentage of the budget, the fraction cut off (0.5 of 3 is 16);
// 0 without a budget (0 or less). It may exceed 100. A share beyond the 64-bit range,
// or an amount that is not finite, reads as the largest percentage (or 0 when the
// spend is not a number).
qint64 percent(double spendUsd, double budgetUsd);

// How much of the bar to fill, from 0 to 1.
double fill(qint64 percent);

Level level(qint64 percent);

// The amount field's first text: "0" without a budget, else the budget in whole
// tokens (halves away from zero) without grouping ("12500"). A budget whose token count
// leaves the 64-bit range, or is not finite, seeds "0".
QString seed(double budgetUsd);

} // namespace TeamBudgetMeter
