/*
 * Reads one run from JSON, tells whether it is still going on and hashes it for Qt's hash
 * containers. Only id and status are required; the times stay texts and are not parsed here.
 */
#include "Models/Market/ProjectResearchJob.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a deep-read run";
}

bool ProjectResearchJob::inProgress() const
{
    // The match is exact and case-sensitive: "Running", an empty status or one not known here all
    // count as not in progress.
    return status == QLatin1String("pending") || status == QLatin1String("running");
}

ProjectResearchJob ProjectResearchJob::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectResearchJob j;
    j.id = StrictJson::string(o, u"id", record);
    j.status = StrictJson::string(o, u"status", record);
    j.mode = StrictJson::optString(o, u"mode", record);
    j.trigger = StrictJson::optString(o, u"trigger", record);
    j.directive = StrictJson::optString(o, u"directive", record);
    j.lastError = StrictJson::optString(o, u"last_error", record);
    j.startedAt = StrictJson::optString(o, u"started_at", record);
    j.completedAt = StrictJson::optString(o, u"completed_at", record);
    j.createdAt = StrictJson::optString(o, u"created_at", record);
    return j;
}

size_t qHash(const ProjectResearchJob& j, size_t seed)
{
    using RecordHash::optional;
    // Takes in the same fields as operator==, so a run whose status has changed is a different key
    // from its earlier self.
    return qHashMulti(seed, j.id, j.status, optional(j.mode), optional(j.trigger), optional(j.directive),
                      optional(j.lastError), optional(j.startedAt), optional(j.completedAt), optional(j.createdAt));
}
