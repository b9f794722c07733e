/*
 * Decodes the five texts of a proposed profile into a local value, returned only once each has
 * been read.
 */
#include "Models/Projects/ProjectIntakeOverviewDTO.h"

#include "Models/Json/StrictJson.h"

namespace {
// Passed to the readers below as the name of the record being read.
constexpr QStringView record = u"the proposed profile";
}

ProjectIntakeOverviewDTO ProjectIntakeOverviewDTO::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectIntakeOverviewDTO d;
    d.description = StrictJson::string(o, u"description", record);
    d.productAudience = StrictJson::string(o, u"product_audience", record);
    d.desiredResult = StrictJson::string(o, u"desired_result", record);
    d.competitors = StrictJson::string(o, u"competitors", record);
    d.constraints = StrictJson::string(o, u"constraints", record);
    return d;
}
