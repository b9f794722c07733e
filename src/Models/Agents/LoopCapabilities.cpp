/*
 * Translates between the loose "capabilities" map of an employee and a typed LoopToolConfig. A
 * caller takes the map out of a reply with of(), turns it into settings with read(), and writes
 * changed settings back with merged(). Reading and writing share the key constants below, so the
 * two directions cannot drift apart.
 */
#include "Models/Agents/LoopCapabilities.h"

#include <cmath>

namespace LoopCapabilities {

namespace {

const QString loopMode = QStringLiteral("loop_mode");
const QString maxIterations = QStringLiteral("loop_max_iterations");
const QString maxTokens = QStringLiteral("loop_max_tokens");
const QString maxCost = QStringLiteral("loop_max_cost_usd");
const QString qualityThreshold = QStringLiteral("loop_quality_threshold");
const QString stopOnNoImprovement = QStringLiteral("loop_stop_on_no_improvement");

bool flag(const JSONObject& map, const QString& key, bool fallback)
{
    const auto it = map.find(key);
    return it == map.end() ? fallback : it->boolValue().value_or(fallback);
}

std::optional<double> number(const JSONObject& map, const QString& key)
{
    const auto it = map.find(key);
    if (it == map.end())
        return std::nullopt;
    const std::optional<double> value = it->numberValue();
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// Tries the exact integer first, because a double holds each whole number only up to 2^53.
// Otherwise the fraction is cut towards zero: 3.9 gives 3 and -3.9 gives -3.
qint64 whole(const JSONObject& map, const QString& key, qint64 fallback)
{
    const auto it = map.find(key);
    if (it == map.end())
        return fallback;
    if (const auto exact = it->integerValue())
        return *exact;
    const std::optional<double> value = number(map, key);
    if (!value)
        return fallback;
    const double cut = std::trunc(*value);
    // The upper bound is exclusive because 2^63 itself does not fit in qint64, while -2^63 does.
    // Casting a double outside this range would be undefined behaviour.
    if (!(cut >= -9223372036854775808.0 && cut < 9223372036854775808.0))
        return fallback;
    return qint64(cut);
}

} // namespace

// Each key falls back by itself, so one unreadable value leaves the other settings intact. Numbers
// are not limited to the menu choices: a stored 25 rounds comes back as 25.
LoopToolConfig read(const JSONObject& capabilities)
{
    const LoopToolConfig defaults;
    LoopToolConfig config;
    config.enabled = flag(capabilities, loopMode, defaults.enabled);
    config.iterations = whole(capabilities, maxIterations, defaults.iterations);
    config.maxTokens = whole(capabilities, maxTokens, defaults.maxTokens);
    config.maxCostUsd = number(capabilities, maxCost).value_or(defaults.maxCostUsd);
    config.quality = whole(capabilities, qualityThreshold, defaults.quality);
    config.stopOnNoImprove = flag(capabilities, stopOnNoImprovement, defaults.stopOnNoImprove);
    return config;
}

// The map is taken by value, so the caller's own map stays as it was.
JSONObject merged(JSONObject capabilities, const LoopToolConfig& config)
{
    capabilities.insert(loopMode, config.enabled);
    capabilities.insert(maxIterations, config.iterations);
    capabilities.insert(maxTokens, config.maxTokens);
    capabilities.insert(maxCost, config.maxCostUsd);
    capabilities.insert(qualityThreshold, config.quality);
    capabilities.insert(stopOnNoImprovement, config.stopOnNoImprove);
    return capabilities;
}

JSONObject of(const JSONObject& record)
{
    const JSONObject* agent = nullptr;
    if (const auto it = record.find(QStringLiteral("agent")); it != record.end())
        agent = it->objectValue();
    // An "agent" object wins even when it has no "capabilities": the top level is then not
    // searched, and the result is empty.
    const JSONObject& holder = agent ? *agent : record;
    if (const auto it = holder.find(QStringLiteral("capabilities")); it != holder.end())
        if (const JSONObject* caps = it->objectValue())
            return *caps;
    return {};
}

} // namespace LoopCapabilities
