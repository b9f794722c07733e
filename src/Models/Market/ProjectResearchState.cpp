/*
 * Builds the state from one JSON object, handing each run, alone or in the history, to
 * ProjectResearchJob::fromJson or its record reader, so a run's own rules hold wherever it
 * appears.
 */
#include "Models/Market/ProjectResearchState.h"

#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"the deep-read state";
}

ProjectResearchState ProjectResearchState::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectResearchState s;
    s.activeRun = StrictJson::optRecord<ProjectResearchJob>(o, u"active_run");
    s.latestCompleted = StrictJson::optRecord<ProjectResearchJob>(o, u"latest_completed");
    s.history = StrictJson::optList(o, u"history", &ProjectResearchJob::fromJson, record);
    s.competitorScan = StrictJson::optRecord<ProjectResearchJob>(o, u"competitor_scan");
    return s;
}
