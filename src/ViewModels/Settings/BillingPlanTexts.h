#pragma once

#include "Models/Settings/PlanOption.h"
#include "Models/Settings/UserPlanResponse.h"

#include <QString>

#include <optional>

// What the billing page writes for the plan, its usage and the plans on offer. Plan figures
// are in plan units, 100 tokens each.
namespace BillingPlanTexts {

inline constexpr double tokensPerUnit = 100;

// "◆ 1,250".
QString tokens(double planUnits);
// "◆ 50,000 / mo": the current plan's allowance.
QString monthlyAllowance(double planUnits);
// "◆ 50,000 per month": an offered plan's allowance.
QString offeredAllowance(double planUnits);
// "99% of the monthly allowance": the share cut toward zero.
QString shareUsed(double percent);
// The current plan's price, by the rule the offered plans use ("$29.99/mo", "Free").
QString price(const std::optional<double>& priceUsd);
// "Renews " + the period's end in short form.
QString renews(const QString& periodEnd);
// An offered plan is the current one only when both have a key and the keys are the same.
bool isCurrent(const PlanOption& option, const std::optional<UserPlanResponse>& plan);
// "Change plan on " + the service's host.
QString changePlanTitle();

} // namespace BillingPlanTexts
