#include "Models/Goals/GoalPlanStage.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a plan stage";
}

GoalPlanStage GoalPlanStage::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    GoalPlanStage s;
    s.key = StrictJson::string(o, u"key", record);
    s.title = StrictJson::string(o, u"title", record);
    s.wave = Json::integer(o, u"wave");
    s.why = StrictJson::string(o, u"why", record);
    s.source = StrictJson::string(o, u"source", record);
    s.state = StrictJson::string(o, u"state", record);
    s.needsAccess = StrictJson::optString(o, u"needs_access", record);
    s.outputTarget = StrictJson::optNumber(o, u"output_target", record);
    s.proofKind = StrictJson::optString(o, u"proof_kind", record);
    s.childGoalId = StrictJson::optString(o, u"child_goal_id", record);
    s.droppedReason = StrictJson::optString(o, u"dropped_reason", record);
    return s;
}

size_t qHash(const GoalPlanStage& s, size_t seed)
{
    using RecordHash::optional;
    return qHashMulti(seed, s.key, s.title, s.wave, s.why, optional(s.needsAccess), optional(s.outputTarget),
                      optional(s.proofKind), s.source, s.state, optional(s.childGoalId), optional(s.droppedReason));
}
