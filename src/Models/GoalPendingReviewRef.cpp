#include "Models/GoalPendingReviewRef.h"

#include "Models/StrictJson.h"

GoalPendingReviewRef GoalPendingReviewRef::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the pending review");
    GoalPendingReviewRef r;
    r.runId = Json::string(o, u"run_id");
    r.acceptanceStatus = StrictJson::optString(o, u"acceptance_status");
    r.reviewDeadline = StrictJson::optString(o, u"review_deadline");
    r.onExpiry = StrictJson::optString(o, u"on_expiry");
    return r;
}
