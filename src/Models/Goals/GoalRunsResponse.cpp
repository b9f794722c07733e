/*
 * Reads the cycles of several goals as all or nothing. The helper builds the map and reports
 * failure as an empty optional, which the public reader turns into `readable` set to false instead
 * of an exception.
 */
#include "Models/Goals/GoalRunsResponse.h"

#include "Models/Json/JsonDecode.h"

#include <QJsonArray>

namespace {

// The map, or nothing when any part of it does not read.
std::optional<QMap<QString, QList<GoalRun>>> readRuns(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    QMap<QString, QList<GoalRun>> runs;
    const QJsonObject byGoal = value.toObject();
    for (auto it = byGoal.begin(); it != byGoal.end(); ++it) {
        if (!it.value().isArray())
            return std::nullopt;
        const QJsonArray cycles = it.value().toArray();
        QList<GoalRun> list;
        list.reserve(cycles.size());
        for (const QJsonValue& cycle : cycles) {
            try {
                list.append(GoalRun::fromJson(cycle));
            } catch (const DecodeError&) {
                // One bad cycle discards the goals already read too: three good cycles under one
                // goal and one without "id" under another give no map.
                return std::nullopt;
            }
        }
        runs.insert(it.key(), std::move(list));
    }
    return runs;
}

} // namespace

GoalRunsResponse GoalRunsResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the goal cycles");
    GoalRunsResponse response;
    const QJsonValue runs = o.value(QLatin1String("runs"));
    // Tested before the helper, which would otherwise count a missing or null member as
    // unreadable.
    if (runs.isUndefined() || runs.isNull())
        return response;
    if (auto read = readRuns(runs))
        response.runs = std::move(*read);
    else
        response.readable = false;
    return response;
}
