/*
 * Reads the operational record from JSON, writes it back and hashes it. Reading runs from the
 * outer record down: each nested struct first checks that it was given an object, then reads its
 * own fields, and the first one that does not fit throws, so no half-filled record is returned.
 * Writing and hashing go down the same tree through the nested toJson and qHash functions. A new
 * field therefore has to be added to the struct, its fromJson and its toJson together, and
 * normally to its qHash.
 */
#include "Models/Goals/ProjectGoalOperational.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {

// Also passed by the nested records for their own fields, so that name goes with a bad field of a
// blocker or an effect as well.
constexpr QStringView record = u"the goal's operational record";

// A required nested record: a missing or null member fails as mistyped.
template <class T>
T required(const QJsonObject& o, QStringView key)
{
    // QJsonObject::value gives an undefined value for a missing key. Neither that nor null is an
    // object, so the one test below covers missing, null and mistyped members alike.
    const QJsonValue v = o.value(key);
    if (!v.isObject())
        throw StrictJson::mistyped(key, "an object", record);
    return T::fromJson(v);
}

} // namespace

// The counts are taken as sent: they are not compared with each other, with the total or with 0.
// Code that uses them has to cope with a `counted` of 0, as the progress line does by falling back
// to `total`.
ProjectGoalOperational::Children ProjectGoalOperational::Children::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the goal's subgoal counts");
    Children c;
    c.total = Json::integer(o, u"total");
    c.reached = Json::integer(o, u"reached");
    c.live = Json::integer(o, u"live");
    c.paused = Json::integer(o, u"paused");
    c.failed = Json::integer(o, u"failed");
    c.counted = Json::integer(o, u"counted");
    c.awaitingReview = Json::integer(o, u"awaiting_review");
    return c;
}

ProjectGoalOperational::Failures ProjectGoalOperational::Failures::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the goal's failure counts");
    Failures f;
    f.total = Json::integer(o, u"total");
    f.open = Json::integer(o, u"open");
    f.waived = Json::integer(o, u"waived");
    f.resolved = Json::integer(o, u"resolved");
    f.ownerRequired = Json::integer(o, u"owner_required");
    f.replacementRunning = Json::integer(o, u"replacement_running");
    return f;
}

// With all five fields optional, an empty object is a valid blocker that says only that there is a
// wall. Anything that shows a blocker must handle each field being absent.
ProjectGoalOperational::AccessBlocker ProjectGoalOperational::AccessBlocker::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a sign-in blocker");
    AccessBlocker b;
    b.agent = StrictJson::optString(o, u"agent", record);
    b.service = StrictJson::optString(o, u"service", record);
    b.host = StrictJson::optString(o, u"host", record);
    b.reason = StrictJson::optString(o, u"reason", record);
    b.goalId = StrictJson::optString(o, u"goal_id", record);
    return b;
}

ProjectGoalOperational::Access ProjectGoalOperational::Access::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the goal's sign-in blockers");
    Access a;
    // The elements go through AccessBlocker::fromJson one by one, so a single mistyped field in
    // one blocker fails the list, and with it the access record and the operational record around
    // it.
    a.blockers = StrictJson::list(o.value(u"blockers"), u"blockers", &AccessBlocker::fromJson, record);
    a.blockedChildren = Json::integer(o, u"blocked_children");
    return a;
}

ProjectGoalOperational::Effect ProjectGoalOperational::Effect::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the goal's measured effect");
    Effect e;
    // The verdict is the one field an effect must have. An effect object without it fails the
    // record; it is not treated as an absent effect. The times stay text as sent and are not
    // parsed here.
    e.verdict = StrictJson::string(o, u"verdict", record);
    e.metricKey = StrictJson::optString(o, u"metric_key", record);
    e.measuredAt = StrictJson::optString(o, u"measured_at", record);
    return e;
}

ProjectGoalOperational::Attention ProjectGoalOperational::Attention::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the goal's attention record");
    Attention a;
    a.required = StrictJson::boolean(o, u"required", record);
    a.kind = StrictJson::string(o, u"kind", record);
    a.reasons = StrictJson::stringList(o, u"reasons", record);
    return a;
}

ProjectGoalOperational ProjectGoalOperational::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectGoalOperational r;
    // Required records go through the helper above because a default one would pass for real data:
    // children left at their defaults would read as a goal with 0 subgoals.
    r.children = required<Children>(o, u"children");
    r.failures = required<Failures>(o, u"failures");
    r.access = required<Access>(o, u"access");
    // The effect is the one nested record that may be absent. Once present it is read as strictly
    // as the others.
    r.effect = StrictJson::optRecord<Effect>(o, u"effect");
    r.attention = required<Attention>(o, u"attention");
    r.staffingOpen = StrictJson::boolean(o, u"staffing_open", record);
    return r;
}

// Counts of 0 are written too, since fromJson requires all of them; leaving out a zero would make
// the output unreadable for this same record.
QJsonObject ProjectGoalOperational::Children::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("total"), total);
    o.insert(QStringLiteral("reached"), reached);
    o.insert(QStringLiteral("live"), live);
    o.insert(QStringLiteral("paused"), paused);
    o.insert(QStringLiteral("failed"), failed);
    o.insert(QStringLiteral("counted"), counted);
    o.insert(QStringLiteral("awaiting_review"), awaitingReview);
    return o;
}

QJsonObject ProjectGoalOperational::Failures::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("total"), total);
    o.insert(QStringLiteral("open"), open);
    o.insert(QStringLiteral("waived"), waived);
    o.insert(QStringLiteral("resolved"), resolved);
    o.insert(QStringLiteral("owner_required"), ownerRequired);
    o.insert(QStringLiteral("replacement_running"), replacementRunning);
    return o;
}

// Absent fields are left out, not written as empty strings, so a reader can still tell an unknown
// host from an empty one.
QJsonObject ProjectGoalOperational::AccessBlocker::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("agent"), agent);
    JsonWrite::optional(o, QStringLiteral("service"), service);
    JsonWrite::optional(o, QStringLiteral("host"), host);
    JsonWrite::optional(o, QStringLiteral("reason"), reason);
    JsonWrite::optional(o, QStringLiteral("goal_id"), goalId);
    return o;
}

QJsonObject ProjectGoalOperational::Access::toJson() const
{
    QJsonObject o;
    // The key is written even when there are no blockers, because the reader requires the list.
    o.insert(QStringLiteral("blockers"), JsonWrite::value(blockers));
    o.insert(QStringLiteral("blocked_children"), blockedChildren);
    return o;
}

QJsonObject ProjectGoalOperational::Effect::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("verdict"), verdict);
    JsonWrite::optional(o, QStringLiteral("metric_key"), metricKey);
    JsonWrite::optional(o, QStringLiteral("measured_at"), measuredAt);
    return o;
}

QJsonObject ProjectGoalOperational::Attention::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("required"), required);
    o.insert(QStringLiteral("kind"), kind);
    o.insert(QStringLiteral("reasons"), JsonWrite::value(reasons));
    return o;
}

QJsonObject ProjectGoalOperational::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("children"), children.toJson());
    o.insert(QStringLiteral("failures"), failures.toJson());
    o.insert(QStringLiteral("access"), access.toJson());
    // Only the effect goes through the optional writer. The other members are inserted
    // unconditionally to match what fromJson requires.
    JsonWrite::optional(o, QStringLiteral("effect"), effect);
    o.insert(QStringLiteral("attention"), attention.toJson());
    o.insert(QStringLiteral("staffing_open"), staffingOpen);
    return o;
}

// Equal records must give equal hashes, so a qHash here may use only fields that operator==
// compares. The order of the arguments counts: 2 reached and 1 live normally hashes differently
// from 1 reached and 2 live. Changing the order changes the hash values but not their correctness.
size_t qHash(const ProjectGoalOperational::Children& c, size_t seed)
{
    return qHashMulti(seed, c.total, c.reached, c.live, c.paused, c.failed, c.awaitingReview, c.counted);
}

size_t qHash(const ProjectGoalOperational::Failures& f, size_t seed)
{
    return qHashMulti(seed, f.total, f.open, f.ownerRequired, f.replacementRunning, f.waived, f.resolved);
}

// The optional members are wrapped by RecordHash::optional first, then combined in one call with
// the seed.
size_t qHash(const ProjectGoalOperational::AccessBlocker& b, size_t seed)
{
    using RecordHash::optional;
    return qHashMulti(seed, optional(b.goalId), optional(b.agent), optional(b.service), optional(b.host),
                      optional(b.reason));
}

// The list is hashed through its elements, which needs the blocker overload above. The order of
// the blockers matters, just as it does for operator== on the list.
size_t qHash(const ProjectGoalOperational::Access& a, size_t seed)
{
    return qHashMulti(seed, a.blockedChildren, a.blockers);
}

size_t qHash(const ProjectGoalOperational::Effect& e, size_t seed)
{
    using RecordHash::optional;
    return qHashMulti(seed, e.verdict, optional(e.metricKey), optional(e.measuredAt));
}

size_t qHash(const ProjectGoalOperational::Attention& a, size_t seed)
{
    return qHashMulti(seed, a.required, a.kind, a.reasons);
}

// Combines the nested hashes from the overloads above with the record's own flag, so a field that
// one of those overloads skips does not count here either.
size_t qHash(const ProjectGoalOperational& r, size_t seed)
{
    using RecordHash::optional;
    return qHashMulti(seed, r.children, r.failures, r.access, optional(r.effect), r.attention, r.staffingOpen);
}
