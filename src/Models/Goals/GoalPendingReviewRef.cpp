/*
 * Reads, writes and hashes the short reference to a waiting review that a goal carries. Only the
 * run id is needed for a reference to exist; the other members pass through as text, without being
 * interpreted.
 */
#include "Models/Goals/GoalPendingReviewRef.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

GoalPendingReviewRef GoalPendingReviewRef::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the pending review");
    GoalPendingReviewRef r;
    r.runId = Json::string(o, u"run_id");
    r.acceptanceStatus = StrictJson::optString(o, u"acceptance_status");
    // No date is parsed here, so a text that is not a valid time still reads and is written back
    // unchanged.
    r.reviewDeadline = StrictJson::optString(o, u"review_deadline");
    r.onExpiry = StrictJson::optString(o, u"on_expiry");
    return r;
}

QJsonObject GoalPendingReviewRef::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("run_id"), runId);
    JsonWrite::optional(o, QStringLiteral("acceptance_status"), acceptanceStatus);
    JsonWrite::optional(o, QStringLiteral("review_deadline"), reviewDeadline);
    JsonWrite::optional(o, QStringLiteral("on_expiry"), onExpiry);
    return o;
}

// Takes in all four members, as operator== does, so equal references hash alike under one seed.
size_t qHash(const GoalPendingReviewRef& r, size_t seed)
{
    using RecordHash::optional;
    return qHashMulti(seed, r.runId, optional(r.acceptanceStatus), optional(r.reviewDeadline), optional(r.onExpiry));
}
