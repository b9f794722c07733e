#include "Models/Metrics/ProjectMetricSite.h"

#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a tracking site";
}

ProjectMetricSite ProjectMetricSite::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectMetricSite s;
    s.id = StrictJson::string(o, u"id", record);
    s.name = StrictJson::string(o, u"name", record);
    s.publicKey = StrictJson::string(o, u"public_key", record);
    s.status = StrictJson::string(o, u"status", record);
    s.lastEventAt = StrictJson::optString(o, u"last_event_at", record);
    s.snippet = StrictJson::string(o, u"snippet", record);
    return s;
}
