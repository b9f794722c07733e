/*
 * Converts a goal's usage counters and limits between JSON and a record in which each member may
 * be absent. Reading is strict and writing leaves out what has no value, so an absent member stays
 * absent through a round trip instead of turning into zero. The hash covers the same seven members
 * that the defaulted comparison looks at.
 */
#include "Models/Goals/GoalUsageStats.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"the goal's usage";
}

GoalUsageStats GoalUsageStats::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    GoalUsageStats u;
    u.occurrences = StrictJson::optInteger(o, u"occurrences", record);
    u.actionCycles = StrictJson::optInteger(o, u"action_cycles", record);
    u.maxActionCycles = StrictJson::optInteger(o, u"max_action_cycles", record);
    u.maxOccurrences = StrictJson::optInteger(o, u"max_occurrences", record);
    u.costSpentUsd = StrictJson::optNumber(o, u"cost_spent_usd", record);
    u.maxCostUsd = StrictJson::optNumber(o, u"max_cost_usd", record);
    u.consecutiveFailures = StrictJson::optInteger(o, u"consecutive_failures", record);
    return u;
}

QJsonObject GoalUsageStats::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("occurrences"), occurrences);
    JsonWrite::optional(o, QStringLiteral("action_cycles"), actionCycles);
    JsonWrite::optional(o, QStringLiteral("max_action_cycles"), maxActionCycles);
    JsonWrite::optional(o, QStringLiteral("max_occurrences"), maxOccurrences);
    JsonWrite::optional(o, QStringLiteral("cost_spent_usd"), costSpentUsd);
    JsonWrite::optional(o, QStringLiteral("max_cost_usd"), maxCostUsd);
    JsonWrite::optional(o, QStringLiteral("consecutive_failures"), consecutiveFailures);
    return o;
}

size_t qHash(const GoalUsageStats& u, size_t seed)
{
    using RecordHash::optional;
    // The order differs from the reading order, which does no harm as long as it is the same for
    // each call. Equal records must hash alike, so nothing that operator== ignores may be mixed
    // in.
    return qHashMulti(seed, optional(u.actionCycles), optional(u.occurrences), optional(u.maxActionCycles),
                      optional(u.maxOccurrences), optional(u.costSpentUsd), optional(u.maxCostUsd),
                      optional(u.consecutiveFailures));
}
