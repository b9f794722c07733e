#include "Models/Goals/GoalListItem.h"

#include "Models/Json/StrictJson.h"

GoalListItem GoalListItem::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the goal");
    GoalListItem g;
    g.id = Json::string(o, u"id");
    g.objective = StrictJson::optString(o, u"objective");
    g.status = StrictJson::optString(o, u"status");
    g.target = StrictJson::optNumber(o, u"target");
    g.current = StrictJson::optNumber(o, u"current");
    g.unit = StrictJson::optString(o, u"unit");
    g.executionMode = StrictJson::optString(o, u"execution_mode");
    g.title = StrictJson::optString(o, u"title");
    g.summary = StrictJson::optString(o, u"summary");
    g.name = StrictJson::optString(o, u"name");
    g.version = StrictJson::optInteger(o, u"version");
    g.definitionOfDone = StrictJson::optString(o, u"definition_of_done");
    if (const auto review = StrictJson::optObject(o, u"pending_review"))
        g.pendingReview = GoalPendingReviewRef::fromJson(*review);
    return g;
}
