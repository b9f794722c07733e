/*
 * Decodes one activity event into a local value that is returned only after its six members have
 * been read, and hashes events.
 */
#include "Models/Projects/ProjectEvent.h"

#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"an activity event";
}

ProjectEvent ProjectEvent::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectEvent e;
    e.id = Json::integer(o, u"id");
    e.kind = StrictJson::string(o, u"kind", record);
    e.actorLabel = StrictJson::string(o, u"actor_label", record);
    e.title = StrictJson::string(o, u"title", record);
    e.detail = StrictJson::string(o, u"detail", record);
    e.createdAt = StrictJson::string(o, u"created_at", record);
    return e;
}

size_t qHash(const ProjectEvent& e, size_t seed)
{
    // Covers the same six members as the defaulted ==, so equal events hash alike.
    return qHashMulti(seed, e.id, e.kind, e.actorLabel, e.title, e.detail, e.createdAt);
}
