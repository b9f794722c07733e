/*
 * Words plan figures for the billing page; both allowance texts share one conversion from units to
 * tokens.
 */
#include "ViewModels/Settings/BillingPlanTexts.h"

#include "Models/Billing/TokenDisplay.h"
#include "Models/Foundation/SettingsDate.h"
#include "Models/Text/PlainNumber.h"
#include "ViewModels/Billing/WalletTexts.h"

#include <cmath>

namespace BillingPlanTexts {

QString tokens(double planUnits)
{
    // 500 units give 500 * 100 = 50000 tokens.
    return TokenDisplay::format(planUnits * tokensPerUnit);
}

QString monthlyAllowance(double planUnits)
{
    return tokens(planUnits) + QStringLiteral(" / mo");
}

QString offeredAllowance(double planUnits)
{
    return tokens(planUnits) + QStringLiteral(" per month");
}

QString shareUsed(double percent)
{
    // Cut before formatting, so 99.9 reads 99% and not a full 100%.
    return PlainNumber::whole(std::trunc(percent)) + QStringLiteral("% of the monthly allowance");
}

QString price(const std::optional<double>& priceUsd)
{
    return PlanOption::priceText(priceUsd);
}

QString renews(const QString& periodEnd)
{
    return QStringLiteral("Renews ") + SettingsDate::shortText(periodEnd);
}

bool isCurrent(const PlanOption& option, const std::optional<UserPlanResponse>& plan)
{
    // Each optional is tested before it is read; a missing plan gives false, and two missing keys
    // do not count as a match.
    return option.key && plan && plan->plan && plan->plan->key && *option.key == *plan->plan->key;
}

QString changePlanTitle()
{
    return QStringLiteral("Change plan on ") + WalletTexts::serviceHost();
}

} // namespace BillingPlanTexts
