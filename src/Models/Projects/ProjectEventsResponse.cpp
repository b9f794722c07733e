/*
 * Decodes one activity page, passing each element of "events" to ProjectEvent::fromJson.
 */
#include "Models/Projects/ProjectEventsResponse.h"

#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"the activity page";
}

ProjectEventsResponse ProjectEventsResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectEventsResponse r;
    r.events = StrictJson::list(o.value(u"events"), u"events", &ProjectEvent::fromJson, record);
    // Absent stays distinct from false here; ProjectEventFeed::take is what turns it into false.
    r.hasMore = StrictJson::optBool(o, u"has_more", record);
    r.nextBefore = StrictJson::optInteger(o, u"next_before", record);
    return r;
}
