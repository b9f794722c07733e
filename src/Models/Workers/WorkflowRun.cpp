/*
 * Converts a run between JSON and its struct, one key per member. Reading and writing list the
 * same eight keys separately, so a new member has to be added to both functions to survive a round
 * trip.
 */
#include "Models/Workers/WorkflowRun.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

WorkflowRun WorkflowRun::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a workflow run");
    constexpr QStringView of = u"a workflow run";
    WorkflowRun run;
    // The return type has no place for an error, so a read that fails leaves by exception and the
    // partly filled run is dropped.
    run.id = StrictJson::string(o, u"id", of);
    run.customAgentId = StrictJson::optString(o, u"custom_agent_id", of);
    run.status = StrictJson::optString(o, u"status", of);
    run.triggerType = StrictJson::optString(o, u"trigger_type", of);
    run.startedAt = StrictJson::optString(o, u"started_at", of);
    run.finishedAt = StrictJson::optString(o, u"finished_at", of);
    run.createdAt = StrictJson::optString(o, u"created_at", of);
    run.errorMessage = StrictJson::optString(o, u"error_message", of);
    return run;
}

QJsonObject WorkflowRun::toJson() const
{
    // The identifier is not optional, so it is written even when empty.
    QJsonObject o{{QStringLiteral("id"), id}};
    JsonWrite::optional(o, QStringLiteral("custom_agent_id"), customAgentId);
    JsonWrite::optional(o, QStringLiteral("status"), status);
    JsonWrite::optional(o, QStringLiteral("trigger_type"), triggerType);
    JsonWrite::optional(o, QStringLiteral("started_at"), startedAt);
    JsonWrite::optional(o, QStringLiteral("finished_at"), finishedAt);
    JsonWrite::optional(o, QStringLiteral("created_at"), createdAt);
    JsonWrite::optional(o, QStringLiteral("error_message"), errorMessage);
    return o;
}
