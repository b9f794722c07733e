#pragma once

#include "Models/Settings/PlanOption.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The user's subscription plan, the usage of the current period and the plans on offer, as
// "api/v2/user/plan" answers. Read strictly: every member may be missing or null, and a member
// of another type (anywhere inside) fails the whole reply. Every figure stays as the service
// sent it.
struct UserPlanResponse {
    // The plan the user is on.
    struct PlanDefinition {
        std::optional<QString> key;
        std::optional<QString> name;
        std::optional<double> priceUsd;             // "price_usd"
        std::optional<double> tokenLimit;           // "token_limit"
        std::optional<QString> currentPeriodEnd;    // "current_period_end", the service's timestamp

        // The name when it is not empty; else the key, or "free" without one, capitalised
        // word by word (an empty key gives an empty label).
        QString label() const;

        bool operator==(const PlanDefinition&) const = default;
    };

    // The current period's usage.
    struct PlanUsage {
        std::optional<double> spentUsd;    // "spent_usd"
        std::optional<double> spentTokens; // "spent_tokens"
        std::optional<double> tokenLimit;  // "token_limit"
        std::optional<double> tokensLeft;  // "tokens_left"
        std::optional<double> percentUsed; // "percent_used"

        bool operator==(const PlanUsage&) const = default;
    };

    std::optional<PlanDefinition> plan;
    std::optional<PlanUsage> usage;
    std::optional<QList<PlanOption>> plans;

    // Throws DecodeError.
    static UserPlanResponse fromJson(const QJsonValue& value);

    bool operator==(const UserPlanResponse&) const = default;
};
