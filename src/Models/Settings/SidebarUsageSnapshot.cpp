#include "Models/Settings/SidebarUsageSnapshot.h"

#include "Models/Billing/TokenDisplay.h"

#include <algorithm>

namespace {

constexpr double tokensPerUnit = 100;

} // namespace

std::optional<SidebarUsageSnapshot> SidebarUsageSnapshot::make(const UserPlanResponse& reply)
{
    if (!reply.usage || !reply.usage->spentTokens)
        return std::nullopt;
    const double spent = *reply.usage->spentTokens;
    std::optional<double> limit = reply.usage->tokenLimit;
    if (!limit && reply.plan)
        limit = reply.plan->tokenLimit;
    // Not "<= 0": a limit that is not a number gives none too.
    if (!limit || !(*limit > 0))
        return std::nullopt;
    const double raw = reply.usage->percentUsed ? *reply.usage->percentUsed / 100 : spent / *limit;
    SidebarUsageSnapshot snapshot;
    // Not std::clamp alone: a share that is not a number shows an empty bar.
    snapshot.progress = raw > 0 ? std::min(raw, 1.0) : 0.0;
    snapshot.spentText = QStringLiteral("spent ") + TokenDisplay::format(spent * tokensPerUnit);
    snapshot.limitText = TokenDisplay::format(*limit * tokensPerUnit) + QStringLiteral(" / mo");
    return snapshot;
}
