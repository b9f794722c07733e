#include "Models/Goals/ProjectGoalsResponse.h"

#include "Core/Foundation/ReplyObject.h"
#include "Models/Json/JsonDecode.h"

namespace {

ProjectGoalsResponse readGoals(const Json::ReplyObject& reply)
{
    ProjectGoalsResponse r;
    // The summary's counters come from the service and may count goals dropped here.
    r.goals = Json::listSkippingFailures(reply.list(u"goals"), &ProjectGoal::fromJson);
    try {
        const QJsonValue summary = reply.members().value(u"summary");
        if (!summary.isUndefined() && !summary.isNull())
            r.summary = ProjectGoalsSummary::fromJson(summary);
    } catch (const DecodeError&) {
        r.summary.reset();
    }
    return r;
}

} // namespace

ProjectGoalsResponse ProjectGoalsResponse::fromJson(const QJsonValue& value)
{
    return readGoals(Json::ReplyObject(Json::object(value, u"the goals reply")));
}

ProjectGoalsResponse ProjectGoalsResponse::fromBody(const QByteArray& body)
{
    return Json::readObject(body, {u"goals"}, &readGoals, &fromJson);
}
