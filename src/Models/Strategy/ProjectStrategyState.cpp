/*
 * Assembles the strategy from its version and proposal readers, softening their failures.
 */
#include "Models/Strategy/ProjectStrategyState.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/WholeList.h"

ProjectStrategyState ProjectStrategyState::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the strategy");
    ProjectStrategyState s;
    s.active = Json::recordOrAbsent<ProjectStrategyVersion>(o, u"active");
    s.pending = Json::recordOrAbsent<ProjectStrategyProposal>(o, u"pending");
    // All or nothing: one version that fails leaves the list empty, not shorter by one.
    s.history = Json::wholeListOrEmpty(o, u"history", &ProjectStrategyVersion::fromJson).items;
    return s;
}
