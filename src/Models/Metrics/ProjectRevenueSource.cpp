#include "Models/Metrics/ProjectRevenueSource.h"

#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"the revenue source";
}

ProjectRevenueSource ProjectRevenueSource::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectRevenueSource s;
    s.provider = StrictJson::optString(o, u"provider", record);
    s.isValid = StrictJson::optBool(o, u"is_valid", record);
    s.lastSyncAt = StrictJson::optString(o, u"last_sync_at", record);
    s.lastError = StrictJson::optString(o, u"last_error", record);
    return s;
}
