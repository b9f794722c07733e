/*
 * Reads, writes and hashes one stage of a plan outline. A required member that does not fit ends
 * the read with an exception, so a stage that comes out of fromJson has all six.
 */
#include "Models/Goals/GoalPlanStage.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a plan stage";
}

GoalPlanStage GoalPlanStage::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    GoalPlanStage s;
    s.key = StrictJson::string(o, u"key", record);
    s.title = StrictJson::string(o, u"title", record);
    // The struct's initial 0 serves only stages built in code; it does not stand in for a missing
    // wave, which fails the read.
    s.wave = Json::integer(o, u"wave");
    s.why = StrictJson::string(o, u"why", record);
    s.source = StrictJson::string(o, u"source", record);
    // Kept as text, so a code unknown here survives reading and writing. GoalPlanOutlineChanges
    // compares it exactly with "pending" to decide whether the stage can still be edited.
    s.state = StrictJson::string(o, u"state", record);
    s.needsAccess = StrictJson::optString(o, u"needs_access", record);
    s.outputTarget = StrictJson::optNumber(o, u"output_target", record);
    s.proofKind = StrictJson::optString(o, u"proof_kind", record);
    s.childGoalId = StrictJson::optString(o, u"child_goal_id", record);
    s.droppedReason = StrictJson::optString(o, u"dropped_reason", record);
    return s;
}

QJsonObject GoalPlanStage::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("key"), key);
    o.insert(QStringLiteral("title"), title);
    o.insert(QStringLiteral("wave"), wave);
    // Required members are written even when empty: leaving out an empty "why" would give an
    // object that fromJson refuses.
    o.insert(QStringLiteral("why"), why);
    o.insert(QStringLiteral("source"), source);
    o.insert(QStringLiteral("state"), state);
    JsonWrite::optional(o, QStringLiteral("needs_access"), needsAccess);
    JsonWrite::optional(o, QStringLiteral("output_target"), outputTarget);
    JsonWrite::optional(o, QStringLiteral("proof_kind"), proofKind);
    JsonWrite::optional(o, QStringLiteral("child_goal_id"), childGoalId);
    JsonWrite::optional(o, QStringLiteral("dropped_reason"), droppedReason);
    return o;
}

// Covers the same eleven members as operator==; a new member has to be added here by hand to count
// in the hash.
size_t qHash(const GoalPlanStage& s, size_t seed)
{
    using RecordHash::optional;
    return qHashMulti(seed, s.key, s.title, s.wave, s.why, optional(s.needsAccess), optional(s.outputTarget),
                      optional(s.proofKind), s.source, s.state, optional(s.childGoalId), optional(s.droppedReason));
}
