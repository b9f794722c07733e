// The strategy reply, read as the service's replies are read: any body decodes or fails as a
// decoding error, and only a body that is not an object fails. Whatever decodes gives its
// texts without a failure: the decisions' rows only for texts with a character, the proof's
// line, the goal and today's figures.
#include "FuzzInput.h"
#include "FuzzJson.h"
#include "Models/Strategy/ProjectStrategyState.h"
#include "ViewModels/Strategy/StrategyTexts.h"

using FuzzInput::require;

namespace {

void check(const StrategyDecisions& decisions)
{
    const QList<StrategyDecisions::Line> lines = decisions.lines();
    require(lines.size() <= 5);
    for (const StrategyDecisions::Line& line : lines)
        require(!line.value.isEmpty());
    require(!decisions.isEmpty() || lines.isEmpty());
    if (decisions.proof)
        (void)decisions.proof->line();
    if (decisions.growth) {
        (void)StrategyTexts::todayLine(*decisions.growth);
        if (decisions.growth->target)
            require(!StrategyTexts::growthLine(*decisions.growth, *decisions.growth->target).isEmpty());
    }
}

void check(const ProjectStrategyVersion& version)
{
    require(StrategyTexts::versionTitle(version).startsWith(QStringLiteral("STRATEGY v")));
    if (version.decisions)
        check(*version.decisions);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<QJsonValue> parsed = FuzzJson::document(data, size);
    if (!parsed)
        return 0;
    const std::optional<ProjectStrategyState> state = FuzzJson::decoded<ProjectStrategyState>(*parsed);
    require(state.has_value() == parsed->isObject());
    if (!state)
        return 0;
    if (state->active)
        check(*state->active);
    for (const ProjectStrategyVersion& version : state->history)
        check(version);
    if (state->pending) {
        (void)StrategyTexts::basedOn(*state->pending);
        if (state->pending->proposedDecisions)
            check(*state->pending->proposedDecisions);
    }
    return 0;
}
