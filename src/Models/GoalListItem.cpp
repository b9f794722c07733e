#include "Models/GoalListItem.h"

#include "Models/StrictJson.h"

namespace {

std::optional<double> strictNumber(const QJsonObject& o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isDouble())
        throw DecodeError(QStringLiteral("Expected a number for key \"%1\".").arg(key));
    return v.toDouble();
}

} // namespace

GoalListItem GoalListItem::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the goal");
    GoalListItem g;
    g.id = Json::string(o, u"id");
    g.objective = StrictJson::optString(o, u"objective");
    g.status = StrictJson::optString(o, u"status");
    g.target = strictNumber(o, u"target");
    g.current = strictNumber(o, u"current");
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
