#include "Models/Goals/ProjectGoalsResponse.h"

#include "Models/Json/JsonDecode.h"

ProjectGoalsResponse ProjectGoalsResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the goals reply");
    ProjectGoalsResponse r;
    // The summary's counters come from the service and may count goals dropped here.
    r.goals = Json::listSkippingFailures(o.value(u"goals"), &ProjectGoal::fromJson);
    try {
        const QJsonValue summary = o.value(u"summary");
        if (!summary.isUndefined() && !summary.isNull())
            r.summary = ProjectGoalsSummary::fromJson(summary);
    } catch (const DecodeError&) {
        r.summary.reset();
    }
    return r;
}
