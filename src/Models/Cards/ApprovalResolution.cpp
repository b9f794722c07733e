/*
 * Reads the JSON reply to an approval into an ApprovalResolution through strict readers, so a
 * member of the wrong type throws rather than passing for an absent one.
 */
#include "Models/Cards/ApprovalResolution.h"

#include "Models/Json/StrictJson.h"

ApprovalResolution ApprovalResolution::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the approval reply");
    ApprovalResolution resolution;
    const auto status = StrictJson::optString(o, u"status", u"the approval reply");
    // Read before the choice below, so a malformed decision fails the reply even when a status is
    // present.
    const auto decision = StrictJson::optString(o, u"decision", u"the approval reply");
    resolution.status = status ? *status : decision.value_or(QStringLiteral("resolved"));
    resolution.createdAgentID = StrictJson::optString(o, u"created_agent_id", u"the approval reply");
    resolution.workerName = StrictJson::optString(o, u"worker_name", u"the approval reply");
    return resolution;
}
