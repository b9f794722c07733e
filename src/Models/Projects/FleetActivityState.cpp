#include "Models/Projects/FleetActivityState.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/LooseNumber.h"

#include <QJsonArray>

namespace {

// An element that is not an object is dropped; the rest of its list still reads.
QList<FleetActivityState::Row> rowsOf(const QJsonValue& list)
{
    QList<FleetActivityState::Row> rows;
    for (const QJsonValue& item : list.toArray())
        if (item.isObject())
            rows.append(FleetActivityState::Row::fromJson(item.toObject()));
    return rows;
}

void putOptional(QJsonObject& o, QLatin1StringView key, const std::optional<QString>& value)
{
    if (value)
        o.insert(key, *value);
}

} // namespace

FleetActivityState::Row FleetActivityState::Row::fromJson(const QJsonObject& o)
{
    Row row;
    row.key = Json::stringOr(o, u"key", QStringLiteral("idle"));
    row.kind = Json::stringOr(o, u"kind");
    row.subject = Json::stringOr(o, u"subject");
    row.subjectID = Json::optString(o, u"subject_id");
    row.agentID = Json::optString(o, u"agent_id");
    row.scope = Json::optString(o, u"scope");
    row.since = Json::optString(o, u"since");
    row.nextRunAt = Json::optString(o, u"next_run_at");
    row.lastActiveAt = Json::optString(o, u"last_active_at");
    row.needsYou = Json::boolOr(o, u"needs_you");
    row.memberID = Json::optString(o, u"member_id");
    row.memberKind = Json::optString(o, u"member_kind");
    row.teamSlug = Json::optString(o, u"team_slug");
    return row;
}

QJsonObject FleetActivityState::Row::toJson() const
{
    QJsonObject o{{QStringLiteral("key"), key}, {QStringLiteral("kind"), kind}, {QStringLiteral("subject"), subject},
                  {QStringLiteral("needs_you"), needsYou}};
    putOptional(o, QLatin1StringView("subject_id"), subjectID);
    putOptional(o, QLatin1StringView("agent_id"), agentID);
    putOptional(o, QLatin1StringView("scope"), scope);
    putOptional(o, QLatin1StringView("since"), since);
    putOptional(o, QLatin1StringView("next_run_at"), nextRunAt);
    putOptional(o, QLatin1StringView("last_active_at"), lastActiveAt);
    putOptional(o, QLatin1StringView("member_id"), memberID);
    putOptional(o, QLatin1StringView("member_kind"), memberKind);
    putOptional(o, QLatin1StringView("team_slug"), teamSlug);
    return o;
}

QString FleetActivityState::Row::id() const
{
    const QString who = memberID.value_or(agentID.value_or(QString()));
    return who + QLatin1Char(':') + subjectID.value_or(kind);
}

QString FleetActivityState::Row::stateLabel() const
{
    if (key == QLatin1String("working") || key == QLatin1String("queued") || key == QLatin1String("scheduled")
        || key == QLatin1String("paused"))
        return key;
    if (key == QLatin1String("waiting"))
        return needsYou ? QStringLiteral("waiting for you") : QStringLiteral("waiting");
    return QStringLiteral("idle");
}

QString FleetActivityState::Row::kindLabel() const
{
    if (kind == QLatin1String("goal_review"))
        return QStringLiteral("a result needs your call");
    if (kind == QLatin1String("goal_paused"))
        return QStringLiteral("the goal is stopped");
    if (kind == QLatin1String("goal_running"))
        return QStringLiteral("on a goal");
    if (kind == QLatin1String("chat"))
        return QStringLiteral("in a chat");
    if (kind == QLatin1String("schedule"))
        return QStringLiteral("on a schedule");
    if (kind == QLatin1String("idle"))
        return {};
    QString label = kind;
    return label.replace(QLatin1Char('_'), QLatin1Char(' '));
}

FleetActivityState::Summary FleetActivityState::Summary::fromJson(const QJsonObject& o)
{
    Summary s;
    s.working = LooseNumber::toInt(o, u"working").value_or(0);
    s.waiting = LooseNumber::toInt(o, u"waiting").value_or(0);
    s.queued = LooseNumber::toInt(o, u"queued").value_or(0);
    s.scheduled = LooseNumber::toInt(o, u"scheduled").value_or(0);
    s.paused = LooseNumber::toInt(o, u"paused").value_or(0);
    s.idle = LooseNumber::toInt(o, u"idle").value_or(0);
    s.total = LooseNumber::toInt(o, u"total").value_or(0);
    return s;
}

QJsonObject FleetActivityState::Summary::toJson() const
{
    return {{QStringLiteral("working"), working}, {QStringLiteral("waiting"), waiting},
            {QStringLiteral("queued"), queued},   {QStringLiteral("scheduled"), scheduled},
            {QStringLiteral("paused"), paused},   {QStringLiteral("idle"), idle},
            {QStringLiteral("total"), total}};
}

QList<FleetActivityState::Row> FleetActivityState::busy() const
{
    QList<Row> out;
    for (const Row& row : rows)
        if (row.key != QLatin1String("idle"))
            out.append(row);
    return out;
}

QList<FleetActivityState::Row> FleetActivityState::needingYou() const
{
    QList<Row> out;
    for (const Row& row : rows)
        if (row.needsYou)
            out.append(row);
    return out;
}

FleetActivityState FleetActivityState::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the activity snapshot");
    FleetActivityState state;
    state.rows = rowsOf(o.value(u"agents"));
    if (state.rows.isEmpty())
        state.rows = rowsOf(o.value(u"members"));
    state.teams = rowsOf(o.value(u"teams"));
    if (const QJsonValue summary = o.value(u"summary"); summary.isObject())
        state.summary = Summary::fromJson(summary.toObject());
    return state;
}
