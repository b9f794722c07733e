#pragma once

#include "Models/Settings/UserPlanResponse.h"

#include <QString>

#include <optional>

// What the sidebar's monthly usage card shows of the plan reply: the amount used, the monthly
// allowance and the used share for its bar. The service's figures are shown at 100 tokens a
// unit.
struct SidebarUsageSnapshot {
    QString spentText;  // "spent " and the amount used
    QString limitText;  // the allowance and " / mo"
    double progress = 0; // used share, within 0…1

    // None without a usage block, an amount used or a limit above 0. The limit is the usage's;
    // the plan's counts only when the usage has none (a usage limit of 0 gives none). The bar
    // follows "percent_used" when sent, else spent / limit.
    static std::optional<SidebarUsageSnapshot> make(const UserPlanResponse& reply);

    bool operator==(const SidebarUsageSnapshot&) const = default;
};
