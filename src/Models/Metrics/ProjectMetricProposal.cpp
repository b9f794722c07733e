#include "Models/Metrics/ProjectMetricProposal.h"

#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a metric proposal";
}

ProjectMetricProposal ProjectMetricProposal::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectMetricProposal p;
    p.id = StrictJson::string(o, u"id", record);
    p.kind = StrictJson::string(o, u"kind", record);
    p.status = StrictJson::string(o, u"status", record);
    p.rationale = StrictJson::string(o, u"rationale", record);
    p.agentLabel = StrictJson::string(o, u"agent_label", record);
    p.summary = StrictJson::string(o, u"summary", record);
    p.createdAt = StrictJson::optString(o, u"created_at", record);
    return p;
}
