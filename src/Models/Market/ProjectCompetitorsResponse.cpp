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

namespace {

ProjectCompetitorsResponse readCompetitors(const Json::ReplyObject& reply)
{
    ProjectCompetitorsResponse r;
    r.competitors = StrictJson::optList(reply, u"competitors", &ProjectCompetitor::fromJson, record);
    r.items = StrictJson::optList(reply, u"items", &ProjectCompetitor::fromJson, record);
    return r;
}

} // namespace

ProjectCompetitorsResponse ProjectCompetitorsResponse::fromJson(const QJsonValue& value)
{
    return readCompetitors(Json::ReplyObject(Json::object(value, record)));
}

ProjectCompetitorsResponse ProjectCompetitorsResponse::fromBody(const QByteArray& body)
{
    return Json::readObject(body, {u"competitors", u"items"}, &readCompetitors, &fromJson);
}
