/*
 * Converts the unblock record from and to JSON and hashes it, with the same four members in each
 * place.
 */
#include "Models/Goals/GoalUnblock.h"

#include "Models/Json/JsonDecode.h"

GoalUnblock GoalUnblock::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the goal's unblock record");
    GoalUnblock u;
    // The fallback is the member's own initial value, so the default door is defined only in the
    // struct.
    u.door = Json::stringOr(o, u"door", u.door);
    u.resumeEffective = Json::boolOr(o, u"resume_effective");
    u.resumeRepeatsAction = Json::boolOr(o, u"resume_repeats_action");
    u.code = Json::stringOr(o, u"code");
    return u;
}

QJsonObject GoalUnblock::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("door"), door);
    o.insert(QStringLiteral("resume_effective"), resumeEffective);
    o.insert(QStringLiteral("resume_repeats_action"), resumeRepeatsAction);
    o.insert(QStringLiteral("code"), code);
    return o;
}

size_t qHash(const GoalUnblock& u, size_t seed)
{
    // Takes in every member that equality compares, so equal records hash alike.
    return qHashMulti(seed, u.door, u.resumeEffective, u.resumeRepeatsAction, u.code);
}
