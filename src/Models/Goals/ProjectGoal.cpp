/*
 * Holds the strict JSON form of a project goal together with the questions the client asks of it.
 * Reading builds the goal key by key, lets each sub-record decode itself, and gives up on the
 * first member that does not fit. The query methods work on the stored texts and numbers without
 * changing them: needsReview() passes through its own conditions and then relies on
 * reviewWindowExpired(), while progressFraction() turns three optional numbers into one share.
 * Times stay as text until the deadline is compared. Both hashes cover what the defaulted
 * comparisons cover.
 */
#include "Models/Goals/ProjectGoal.h"

#include "Models/Foundation/ISOTimestamp.h"
#include "Models/Foundation/RecordHash.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr QStringView record = u"a project goal";
}

ProjectGoal::Owner ProjectGoal::Owner::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the goal's owner");
    Owner r;
    // The kind is the one text an owner must have; without it the owner fails, and the goal with
    // it.
    r.kind = StrictJson::string(o, u"kind", record);
    r.id = StrictJson::optString(o, u"id", record);
    r.name = StrictJson::optString(o, u"name", record);
    r.slug = StrictJson::optString(o, u"slug", record);
    r.label = StrictJson::optString(o, u"label", record);
    return r;
}

ProjectGoal ProjectGoal::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectGoal g;
    g.id = StrictJson::string(o, u"id", record);
    g.objective = StrictJson::string(o, u"objective", record);
    g.status = StrictJson::string(o, u"status", record);
    g.target = StrictJson::optNumber(o, u"target", record);
    g.current = StrictJson::optNumber(o, u"current", record);
    g.baseline = StrictJson::optNumber(o, u"baseline", record);
    g.unit = StrictJson::optString(o, u"unit", record);
    g.direction = StrictJson::optString(o, u"direction", record);
    // A missing or null sub-record leaves the optional empty, while an error inside one leaves
    // this function as an exception, so a half-read goal is never returned.
    g.owner = StrictJson::optRecord<Owner>(o, u"owner");
    g.version = StrictJson::optInteger(o, u"version", record);
    g.phase = StrictJson::optString(o, u"phase", record);
    g.unblock = StrictJson::optRecord<GoalUnblock>(o, u"unblock");
    g.operational = StrictJson::optRecord<ProjectGoalOperational>(o, u"operational");
    g.usage = StrictJson::optRecord<GoalUsageStats>(o, u"usage");
    g.executionMode = StrictJson::optString(o, u"execution_mode", record);
    g.acceptanceMode = StrictJson::optString(o, u"acceptance_mode", record);
    g.pendingReview = StrictJson::optRecord<GoalPendingReviewRef>(o, u"pending_review");
    g.definitionOfDone = StrictJson::optString(o, u"definition_of_done", record);
    g.pauseReason = StrictJson::optString(o, u"pause_reason", record);
    g.stopReason = StrictJson::optString(o, u"stop_reason", record);
    g.planOutline = StrictJson::optList(o, u"plan_outline", &GoalPlanStage::fromJson, record);
    g.planStageKey = StrictJson::optString(o, u"plan_stage_key", record);
    g.parentGoalId = StrictJson::optString(o, u"parent_goal_id", record);
    g.ownerDecision = StrictJson::optRecord<GoalOwnerDecision>(o, u"owner_decision");
    g.outcome = StrictJson::optRecord<GoalOutcome>(o, u"outcome");
    g.createdAt = StrictJson::optString(o, u"created_at", record);
    g.updatedAt = StrictJson::optString(o, u"updated_at", record);
    return g;
}

QJsonObject ProjectGoal::Owner::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("kind"), kind);
    JsonWrite::optional(o, QStringLiteral("id"), id);
    JsonWrite::optional(o, QStringLiteral("name"), name);
    JsonWrite::optional(o, QStringLiteral("slug"), slug);
    JsonWrite::optional(o, QStringLiteral("label"), label);
    return o;
}

QJsonObject ProjectGoal::toJson() const
{
    // Required texts are inserted directly, so they appear even when empty. The remaining members
    // appear only when they hold a value, which keeps "absent" distinct from zero or an empty
    // text. A new member needs a line here, in fromJson() and in the hash.
    QJsonObject o;
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("objective"), objective);
    o.insert(QStringLiteral("status"), status);
    JsonWrite::optional(o, QStringLiteral("target"), target);
    JsonWrite::optional(o, QStringLiteral("current"), current);
    JsonWrite::optional(o, QStringLiteral("baseline"), baseline);
    JsonWrite::optional(o, QStringLiteral("unit"), unit);
    JsonWrite::optional(o, QStringLiteral("direction"), direction);
    JsonWrite::optional(o, QStringLiteral("owner"), owner);
    JsonWrite::optional(o, QStringLiteral("version"), version);
    JsonWrite::optional(o, QStringLiteral("phase"), phase);
    JsonWrite::optional(o, QStringLiteral("unblock"), unblock);
    JsonWrite::optional(o, QStringLiteral("operational"), operational);
    JsonWrite::optional(o, QStringLiteral("usage"), usage);
    JsonWrite::optional(o, QStringLiteral("execution_mode"), executionMode);
    JsonWrite::optional(o, QStringLiteral("acceptance_mode"), acceptanceMode);
    JsonWrite::optional(o, QStringLiteral("pending_review"), pendingReview);
    JsonWrite::optional(o, QStringLiteral("definition_of_done"), definitionOfDone);
    JsonWrite::optional(o, QStringLiteral("pause_reason"), pauseReason);
    JsonWrite::optional(o, QStringLiteral("stop_reason"), stopReason);
    JsonWrite::optional(o, QStringLiteral("plan_outline"), planOutline);
    JsonWrite::optional(o, QStringLiteral("plan_stage_key"), planStageKey);
    JsonWrite::optional(o, QStringLiteral("parent_goal_id"), parentGoalId);
    JsonWrite::optional(o, QStringLiteral("owner_decision"), ownerDecision);
    JsonWrite::optional(o, QStringLiteral("outcome"), outcome);
    JsonWrite::optional(o, QStringLiteral("created_at"), createdAt);
    JsonWrite::optional(o, QStringLiteral("updated_at"), updatedAt);
    return o;
}

QString ProjectGoal::ownerLabel() const
{
    if (!owner)
        return QStringLiteral("—");
    // Falls from label to slug to a fixed word by presence alone. An owner of kind "Team" with a
    // capital does not match and is treated as an employee below.
    if (owner->kind == QLatin1String("team"))
        return owner->label ? *owner->label : owner->slug ? *owner->slug : QStringLiteral("Team");
    if (owner->kind == QLatin1String("project"))
        return owner->label ? *owner->label : owner->slug ? *owner->slug : QStringLiteral("Project");
    return owner->name ? *owner->name : QStringLiteral("Agent");
}

bool ProjectGoal::needsReview(const QDateTime& now) const
{
    // The checks run from status to deadline, and each one that fails settles the answer, so the
    // deadline text is parsed only for a goal that otherwise qualifies.
    if (status.toLower() != QLatin1String("awaiting_review"))
        return false;
    // Without a run identifier there is no delivered result to accept or reject, so an empty one
    // counts the same as no pending review.
    if (!pendingReview || pendingReview->runId.isEmpty())
        return false;
    if (pendingReview->acceptanceStatus.value_or(QStringLiteral("pending")).toLower() != QLatin1String("pending"))
        return false;
    return !reviewWindowExpired(now);
}

bool ProjectGoal::reviewWindowExpired(const QDateTime& now) const
{
    if (!pendingReview || !pendingReview->reviewDeadline || pendingReview->reviewDeadline->isEmpty())
        return false;
    const std::optional<QDateTime> deadline = ISOTimestamp::parse(*pendingReview->reviewDeadline);
    // An unparsable deadline gives an empty optional and so false. The bound is inclusive: with a
    // deadline of 12:00:00 the window is closed at exactly 12:00:00.
    return deadline && *deadline <= now;
}

std::optional<double> ProjectGoal::progressFraction() const
{
    // Written as a negated comparison so that a NaN target is turned away along with zero and
    // negative ones.
    if (!target || !(*target > 0))
        return std::nullopt;
    const double base = baseline.value_or(0);
    // Guards the division below. Only a given baseline can make the divisor zero, because without
    // one the base is 0 and the target is already known to be above it.
    if (baseline && *target - base == 0)
        return std::nullopt;
    const double value = current.value_or(base);
    // With baseline 50, target 200 and current 125 this is 75 / 150 = 0.5. A goal that counts down
    // works too, as both differences are negative: from 100 to 40 with current 70 it is -30 / -60
    // = 0.5.
    const double fraction = (value - base) / (*target - base);
    // Moving away from the target shows as no progress: from 100 to 40 with current 120 the share
    // is negative and becomes 0. NaN has to be caught here, since std::min would pass it through.
    if (std::isnan(fraction) || fraction < 0)
        return 0.0;
    // Overshooting is capped: current 15 of target 10 without a baseline gives 1.5, returned as 1.
    return std::min(fraction, 1.0);
}

size_t qHash(const ProjectGoal::Owner& r, size_t seed)
{
    using RecordHash::optional;
    return qHashMulti(seed, r.kind, optional(r.id), optional(r.name), optional(r.slug), optional(r.label));
}

size_t qHash(const ProjectGoal& g, size_t seed)
{
    using RecordHash::optional;
    // The members are spread over three calls, each taking the previous result as its seed, so all
    // of them reach the final value. Dropping the seed from a later call would lose everything
    // hashed before it.
    seed = qHashMulti(seed, g.id, g.objective, g.status, optional(g.executionMode), optional(g.acceptanceMode),
                      optional(g.target), optional(g.current), optional(g.baseline), optional(g.unit),
                      optional(g.direction), optional(g.owner), optional(g.pendingReview));
    seed = qHashMulti(seed, optional(g.definitionOfDone), optional(g.version), optional(g.phase),
                      optional(g.pauseReason), optional(g.stopReason), optional(g.unblock), optional(g.planOutline),
                      optional(g.planStageKey), optional(g.parentGoalId), optional(g.operational));
    return qHashMulti(seed, optional(g.ownerDecision), optional(g.outcome), optional(g.usage), optional(g.createdAt),
                      optional(g.updatedAt));
}
