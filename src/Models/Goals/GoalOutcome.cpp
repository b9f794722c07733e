/*
 * Reads, writes and hashes the outcome of a goal with its two lists of facts. Both lists go
 * through Item::fromJson, and the hashes take in the same members as the defaulted comparisons, so
 * equal outcomes hash alike under one seed.
 */
#include "Models/Goals/GoalOutcome.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"the goal's outcome";
}

GoalOutcome::Item GoalOutcome::Item::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"an outcome fact");
    Item i;
    i.kind = StrictJson::string(o, u"kind", record);
    i.count = StrictJson::optInteger(o, u"count", record);
    i.items = StrictJson::optStringList(o, u"items", record);
    return i;
}

GoalOutcome GoalOutcome::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    GoalOutcome r;
    r.verdict = StrictJson::string(o, u"verdict", record);
    r.reason = StrictJson::string(o, u"reason", record);
    // An absent list and an empty one stay apart: the first leaves the optional empty, the second
    // holds a list of no facts, and operator== treats them as different.
    r.proof = StrictJson::optList(o, u"proof", &Item::fromJson, record);
    r.gaps = StrictJson::optList(o, u"gaps", &Item::fromJson, record);
    return r;
}

QJsonObject GoalOutcome::Item::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("kind"), kind);
    JsonWrite::optional(o, QStringLiteral("count"), count);
    JsonWrite::optional(o, QStringLiteral("items"), items);
    return o;
}

QJsonObject GoalOutcome::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("verdict"), verdict);
    o.insert(QStringLiteral("reason"), reason);
    JsonWrite::optional(o, QStringLiteral("proof"), proof);
    JsonWrite::optional(o, QStringLiteral("gaps"), gaps);
    return o;
}

// A member added to the struct enters the defaulted operator== by itself but has to be added here
// by hand. The reverse is the dangerous case: hashing something the comparison ignores would let
// equal facts miss each other in a QSet.
size_t qHash(const GoalOutcome::Item& i, size_t seed)
{
    using RecordHash::optional;
    return qHashMulti(seed, i.kind, optional(i.count), optional(i.items));
}

size_t qHash(const GoalOutcome& r, size_t seed)
{
    using RecordHash::optional;
    return qHashMulti(seed, r.verdict, r.reason, optional(r.proof), optional(r.gaps));
}
