#include "Models/Projects/FleetActivityState.h"

#include "Models/Json/JsonDecode.h"

#include <QJsonArray>

namespace {

QList<FleetActivityState::Row> rowsOf(const QJsonValue& list)
{
    QList<FleetActivityState::Row> rows;
    for (const QJsonValue& item : list.toArray()) {
        if (!item.isObject())
            continue;
        const QJsonObject o = item.toObject();
        FleetActivityState::Row row;
        row.key = Json::stringOr(o, u"key", QStringLiteral("idle"));
        row.kind = Json::stringOr(o, u"kind");
        row.subject = Json::stringOr(o, u"subject");
        row.agentID = Json::optString(o, u"agent_id");
        row.needsYou = Json::boolOr(o, u"needs_you");
        rows.append(row);
    }
    return rows;
}

} // namespace

QString FleetActivityState::Row::stateLabel() const
{
    if (key == QLatin1String("working") || key == QLatin1String("queued") || key == QLatin1String("scheduled")
        || key == QLatin1String("paused"))
        return key;
    if (key == QLatin1String("waiting"))
        return needsYou ? QStringLiteral("waiting for you") : QStringLiteral("waiting");
    return QStringLiteral("idle");
}

QList<FleetActivityState::Row> FleetActivityState::busy() const
{
    QList<Row> out;
    for (const Row& row : rows)
        if (row.key != QLatin1String("idle"))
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
    return state;
}
