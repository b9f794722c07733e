/*
 * Reads one proposed goal, letting only a value that is no object or has no text id fail.
 */
#include "Models/Goals/GoalProposal.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/LooseNumber.h"

GoalProposal GoalProposal::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a goal proposal");
    GoalProposal proposal;
    proposal.id = Json::string(o, u"id");
    proposal.objective = Json::stringOr(o, u"objective");
    proposal.rationale = Json::stringOr(o, u"rationale");
    // The fallback is the member's own initial value, so the default is spelled only in the
    // struct; status works the same way.
    proposal.kind = Json::stringOr(o, u"kind", proposal.kind);
    // An empty hint object still sets metricHint, with both of its members absent.
    if (const std::optional<QJsonObject> hint = Json::optObject(o, u"metric_hint"))
        proposal.metricHint = MetricHint{Json::optString(*hint, u"metric_key"), LooseNumber::toDouble(*hint, u"target")};
    proposal.status = Json::stringOr(o, u"status", proposal.status);
    return proposal;
}
