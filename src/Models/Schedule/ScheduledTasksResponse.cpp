/*
 * Reads the service's list of scheduled tasks and writes it back as JSON, leaving each element to
 * ScheduledTask::fromJson.
 */
#include "Models/Schedule/ScheduledTasksResponse.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

ScheduledTasksResponse ScheduledTasksResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the scheduled tasks");
    ScheduledTasksResponse r;
    r.date = StrictJson::optString(o, u"date", u"the scheduled tasks");
    r.tasks = StrictJson::list(o.value(u"tasks"), u"tasks", &ScheduledTask::fromJson, u"the scheduled tasks");
    return r;
}

QJsonObject ScheduledTasksResponse::toJson() const
{
    // The list is written even when empty, because fromJson does not accept a reply without it.
    QJsonObject o{{QStringLiteral("tasks"), JsonWrite::value(tasks)}};
    JsonWrite::optional(o, QStringLiteral("date"), date);
    return o;
}
