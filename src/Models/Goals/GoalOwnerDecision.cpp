/*
 * Reads, writes and hashes a question to the owner together with its possible answers. The
 * decision reader hands each element of "options" to Option::fromJson, and toJson mirrors that
 * nesting on the way out. Hashing follows the same two levels, with the members that the defaulted
 * comparisons use.
 */
#include "Models/Goals/GoalOwnerDecision.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"the owner's decision";
}

GoalOwnerDecision::Option GoalOwnerDecision::Option::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a decision option");
    Option p;
    p.id = StrictJson::string(o, u"id", record);
    p.label = StrictJson::string(o, u"label", record);
    p.state = StrictJson::optString(o, u"state", record);
    p.reach = StrictJson::optInteger(o, u"reach", record);
    p.next = StrictJson::optString(o, u"next", record);
    p.hint = StrictJson::optString(o, u"hint", record);
    p.service = StrictJson::optString(o, u"service", record);
    p.hosts = StrictJson::optStringList(o, u"hosts", record);
    p.chosen = StrictJson::optBool(o, u"chosen", record);
    p.marketFit = StrictJson::optBool(o, u"market_fit", record);
    return p;
}

GoalOwnerDecision GoalOwnerDecision::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    GoalOwnerDecision d;
    d.kind = StrictJson::string(o, u"kind", record);
    d.code = StrictJson::string(o, u"code", record);
    // A missing key makes value() return an undefined value, which is no list, so a decision
    // without "options" fails instead of passing for one that has no answers.
    d.options = StrictJson::list(o.value(u"options"), u"options", &Option::fromJson, record);
    // Taken as received: it is not matched here with the ids of the options or with their own
    // chosen flags. Code that looks up the chosen answer has to allow for finding none.
    d.chosenId = StrictJson::optString(o, u"chosen_id", record);
    return d;
}

QJsonObject GoalOwnerDecision::Option::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("label"), label);
    JsonWrite::optional(o, QStringLiteral("state"), state);
    JsonWrite::optional(o, QStringLiteral("reach"), reach);
    JsonWrite::optional(o, QStringLiteral("next"), next);
    JsonWrite::optional(o, QStringLiteral("hint"), hint);
    JsonWrite::optional(o, QStringLiteral("service"), service);
    JsonWrite::optional(o, QStringLiteral("hosts"), hosts);
    JsonWrite::optional(o, QStringLiteral("chosen"), chosen);
    JsonWrite::optional(o, QStringLiteral("market_fit"), marketFit);
    return o;
}

QJsonObject GoalOwnerDecision::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("kind"), kind);
    o.insert(QStringLiteral("code"), code);
    // Written without a presence test, even when there are no options, because fromJson requires
    // the key.
    o.insert(QStringLiteral("options"), JsonWrite::value(options));
    JsonWrite::optional(o, QStringLiteral("chosen_id"), chosenId);
    return o;
}

// marketFit comes earlier here than in the reading order. That does no harm: the order shapes the
// hash value, but only has to be the same from call to call.
size_t qHash(const GoalOwnerDecision::Option& p, size_t seed)
{
    using RecordHash::optional;
    return qHashMulti(seed, p.id, p.label, optional(p.state), optional(p.reach), optional(p.marketFit),
                      optional(p.next), optional(p.hint), optional(p.service), optional(p.hosts), optional(p.chosen));
}

// The list is hashed through the Option overload above, and its order counts, as it does in
// operator==: the same options in another order make a different decision.
size_t qHash(const GoalOwnerDecision& d, size_t seed)
{
    return qHashMulti(seed, d.kind, d.code, d.options, RecordHash::optional(d.chosenId));
}
