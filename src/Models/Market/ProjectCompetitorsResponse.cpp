#include "Models/Market/ProjectCompetitorsResponse.h"

#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"the competitor list";
}

QList<ProjectCompetitor> ProjectCompetitorsResponse::list() const
{
    if (competitors)
        return *competitors;
    return items.value_or(QList<ProjectCompetitor>());
}

ProjectCompetitorsResponse ProjectCompetitorsResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectCompetitorsResponse r;
    r.competitors = StrictJson::optList(o, u"competitors", &ProjectCompetitor::fromJson, record);
    r.items = StrictJson::optList(o, u"items", &ProjectCompetitor::fromJson, record);
    return r;
}
