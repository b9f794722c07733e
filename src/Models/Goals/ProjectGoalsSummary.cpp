#include "Models/Goals/ProjectGoalsSummary.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"the goals summary";
}

ProjectGoalsSummary ProjectGoalsSummary::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectGoalsSummary s;
    s.total = StrictJson::optInteger(o, u"total", record);
    s.attentionRequired = StrictJson::optInteger(o, u"attention_required", record);
    s.awaitingReview = StrictJson::optInteger(o, u"awaiting_review", record);
    s.unresolvedFailures = StrictJson::optInteger(o, u"unresolved_failures", record);
    s.ownerRequired = StrictJson::optInteger(o, u"owner_required", record);
    s.liveChildren = StrictJson::optInteger(o, u"live_children", record);
    s.pausedChildren = StrictJson::optInteger(o, u"paused_children", record);
    s.accessBlocked = StrictJson::optInteger(o, u"access_blocked", record);
    return s;
}

size_t qHash(const ProjectGoalsSummary& s, size_t seed)
{
    using RecordHash::optional;
    return qHashMulti(seed, optional(s.total), optional(s.attentionRequired), optional(s.awaitingReview),
                      optional(s.unresolvedFailures), optional(s.ownerRequired), optional(s.liveChildren),
                      optional(s.pausedChildren), optional(s.accessBlocked));
}
