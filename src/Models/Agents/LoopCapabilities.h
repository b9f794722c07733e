#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Models/Teams/LoopToolConfig.h"

// An employee's loop settings as its "capabilities" map keeps them: "loop_mode",
// "loop_max_iterations", "loop_max_tokens", "loop_max_cost_usd",
// "loop_quality_threshold" and "loop_stop_on_no_improvement".
namespace LoopCapabilities {

// The settings the map holds. A key that is missing or of another JSON kind keeps its
// default (off, 3 rounds, no caps, no quality bar, stop without improvement); whole
// numbers drop their fraction, and one beyond the 64-bit range keeps its default.
LoopToolConfig read(const JSONObject& capabilities);

// The map with the six keys set from `config` (flags as booleans, the rest as
// numbers) and every other key as it was.
JSONObject merged(JSONObject capabilities, const LoopToolConfig& config);

// The "capabilities" object of an employee's record: under "agent" when the reply has
// that object, else at the top; an empty map when there is none.
JSONObject of(const JSONObject& record);

} // namespace LoopCapabilities
