/*
 * Reads and writes the reply to a revision note and turns it into one line for the owner. Every
 * member is optional, so an empty object is a valid reply. The line is chosen from the route and,
 * failing that, the door; `ok`, `code` and `resumed` play no part in it.
 */
#include "Models/Goals/ProjectGoalRevision.h"

#include "Models/Goals/GoalCopy.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"the revision reply";
}

ProjectGoalRevision ProjectGoalRevision::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectGoalRevision r;
    r.ok = StrictJson::optBool(o, u"ok", record);
    r.route = StrictJson::optString(o, u"route", record);
    r.code = StrictJson::optString(o, u"code", record);
    r.door = StrictJson::optString(o, u"door", record);
    r.resumed = StrictJson::optBool(o, u"resumed", record);
    // Optional covers absence only: an unreadable goal throws, and the route and the other members
    // read before it are lost with the reply.
    r.goal = StrictJson::optRecord<ProjectGoal>(o, u"goal");
    r.followUp = StrictJson::optRecord<ProjectGoalFollowUp>(o, u"follow_up");
    return r;
}

QJsonObject ProjectGoalRevision::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("ok"), ok);
    JsonWrite::optional(o, QStringLiteral("route"), route);
    JsonWrite::optional(o, QStringLiteral("code"), code);
    JsonWrite::optional(o, QStringLiteral("door"), door);
    JsonWrite::optional(o, QStringLiteral("resumed"), resumed);
    JsonWrite::optional(o, QStringLiteral("goal"), goal);
    JsonWrite::optional(o, QStringLiteral("follow_up"), followUp);
    return o;
}

QString ProjectGoalRevision::outcomeLine() const
{
    const QString way = route.value_or(QString());
    if (way == QLatin1String("review"))
        return QStringLiteral("Sent back for revision with your note.");
    if (way == QLatin1String("resume"))
        return QStringLiteral("Note saved \u2014 the goal starts a new cycle with it.");
    if (way == QLatin1String("follow_up"))
        return QStringLiteral("Follow-up goal started with your note.");
    // The door is looked at only after no known route matched, so a reply with route "review" and
    // a door still says the note was sent back. The flag is fixed to false here, while
    // ProjectGoalState::doorHint takes it from the goal's `resumeRepeatsAction`.
    const QString hint = GoalCopy::doorHint(door.value_or(QString()), false);
    if (hint.isEmpty())
        return QStringLiteral("Note saved. It goes into the next cycle.");
    return QStringLiteral("Note saved, but this goal still needs something else. ") + hint;
}
