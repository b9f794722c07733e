/*
 * Decodes the intake analysis reply, delegating the nested profile and the optional source to
 * their own types.
 */
#include "Models/Projects/ProjectIntakeOverviewResponse.h"

#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"the proposed profile reply";
}

ProjectIntakeOverviewResponse ProjectIntakeOverviewResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectIntakeOverviewResponse r;
    r.ok = StrictJson::boolean(o, u"ok", record);
    r.language = StrictJson::string(o, u"language", record);
    // Read whatever `ok` says, so a reply with "ok" false must still carry a complete profile.
    r.overview = ProjectIntakeOverviewDTO::fromJson(o.value(u"overview"));
    r.needsInput = StrictJson::stringList(o, u"needs_input", record);
    r.source = StrictJson::optRecord<ProjectIntakeSource>(o, u"source");
    return r;
}
