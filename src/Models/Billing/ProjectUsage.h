#pragma once

#include <QJsonValue>

// A project's spending this month against its monthly budget, in US dollars (screens
// that show tokens convert at 2,000 per dollar). Read strictly: all four members are
// required; a null budget fails rather than reading as zero.
struct ProjectUsage {
    double spentUsd = 0;  // "spent_usd"
    double budgetUsd = 0; // "budget_usd": 0 or less means no limit
    bool exceeded = false;
    bool warn = false; // the spending is close to the budget

    bool operator==(const ProjectUsage&) const = default;

    // Throws DecodeError.
    static ProjectUsage fromJson(const QJsonValue& value);
};
