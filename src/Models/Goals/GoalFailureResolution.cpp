/*
 * Reads and writes one failure resolution as JSON and hashes it for Qt containers. Decoding is
 * strict about the object itself and its id, and lenient about the rest, so one bad member costs
 * only that member. The nested goal references go through optRef, which turns a decode failure
 * into an absent value.
 */
#include "Models/Goals/GoalFailureResolution.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"

namespace {

// GoalRef::fromJson needs all three texts, so a reference with an id and an objective but no
// status throws. The catch here turns that into nullopt, and the surrounding resolution still
// decodes.
std::optional<GoalFailureResolution::GoalRef> optRef(const QJsonObject& o, QStringView key)
{
    try {
        if (const auto ref = Json::optObject(o, key))
            return GoalFailureResolution::GoalRef::fromJson(*ref);
    } catch (const DecodeError&) {
    }
    return std::nullopt;
}

} // namespace

GoalFailureResolution::GoalRef GoalFailureResolution::GoalRef::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a goal reference");
    return {Json::string(o, u"id"), Json::string(o, u"objective"), Json::string(o, u"status")};
}

QJsonObject GoalFailureResolution::GoalRef::toJson() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("objective"), objective}, {QStringLiteral("status"), status}};
}

GoalFailureResolution GoalFailureResolution::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a failure resolution");
    GoalFailureResolution r;
    r.id = Json::string(o, u"id");
    r.failedChildGoalID = Json::stringOr(o, u"failed_child_goal_id");
    r.failedChild = optRef(o, u"failed_child");
    r.replacementGoalID = Json::optString(o, u"replacement_goal_id");
    r.replacementGoal = optRef(o, u"replacement_goal");
    r.status = Json::stringOr(o, u"status", openStatus);
    r.reason = Json::optString(o, u"reason");
    r.createdAt = Json::optString(o, u"created_at");
    return r;
}

QJsonObject GoalFailureResolution::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("failed_child_goal_id"), failedChildGoalID},
                  {QStringLiteral("status"), status}};
    JsonWrite::optional(o, QStringLiteral("failed_child"), failedChild);
    JsonWrite::optional(o, QStringLiteral("replacement_goal_id"), replacementGoalID);
    JsonWrite::optional(o, QStringLiteral("replacement_goal"), replacementGoal);
    JsonWrite::optional(o, QStringLiteral("reason"), reason);
    JsonWrite::optional(o, QStringLiteral("created_at"), createdAt);
    return o;
}

size_t qHash(const GoalFailureResolution::GoalRef& ref, size_t seed)
{
    return qHashMulti(seed, ref.id, ref.objective, ref.status);
}

size_t qHash(const GoalFailureResolution& resolution, size_t seed)
{
    // The two nested references are left out, which is allowed: equal resolutions still hash
    // alike, and those differing only there merely collide. An absent reason hashes like an empty
    // one, though operator== tells them apart.
    return qHashMulti(seed, resolution.id, resolution.failedChildGoalID, resolution.status,
                      resolution.reason.value_or(QString()), resolution.createdAt.value_or(QString()),
                      resolution.replacementGoalID.value_or(QString()));
}
