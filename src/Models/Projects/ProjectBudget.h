#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Models/Billing/ProjectUsage.h"
#include "Models/Agents/ProjectSettings.h"

#include <QString>

#include <optional>

// A project's monthly budget as the owner reads and types it: stored in US dollars, shown and
// typed in ◆ tokens at 2000 tokens to the dollar.
namespace ProjectBudget {

constexpr double tokensPerDollar = 2000;
constexpr double maxTokens = 20'000'000;

inline const QString rangeText = QStringLiteral("Monthly budget must be between 0 and \u25C6 20,000,000.");
inline const QString tooSmallText = QStringLiteral("Monthly budget must be at least \u25C6 10, or empty for no limit.");

// The stored budget as the budget field shows it: whole tokens as plain digits (halves away
// from zero), or empty for no budget or one of 0.
QString savedTokens(const std::optional<ProjectSettings>& settings);

// What a typed budget saves: dollars rounded to cents, or null for no limit; or why it is
// refused.
struct Reading {
    JSONValue value;
    QString refusal; // empty when the text reads
    bool ok() const { return refusal.isEmpty(); }
};
// Surrounding white space and line breaks are ignored and a comma reads as a decimal point.
// Empty and 0 (however written: "0", "00", "0.0") mean no limit. Anything else must read
// whole as a number in the C locale (hexadecimal forms included), finite, from 0 to
// 20,000,000 tokens; a positive amount that would be stored as $0 (under ◆ 10) is refused.
Reading read(const QString& typed);

// The line under the budget field: this month's spend against the budget when the service
// reported a budget, else how to leave the project without a limit.
QString hint(const std::optional<ProjectUsage>& usage);

} // namespace ProjectBudget
