/*
 * Decodes one memory note and hashes it for Qt's hash containers.
 */
#include "Models/Memory/ProjectNote.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a memory note";
}

ProjectNote ProjectNote::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectNote n;
    n.id = Json::integer(o, u"id");
    n.author = StrictJson::string(o, u"author", record);
    // Its presence alone, whatever the text, makes factGroups count the note as learned.
    n.authorAgentId = StrictJson::optString(o, u"author_agent_id", record);
    n.content = StrictJson::string(o, u"content", record);
    n.createdAt = StrictJson::optString(o, u"created_at", record);
    return n;
}

size_t qHash(const ProjectNote& n, size_t seed)
{
    using RecordHash::optional;
    // Covers the same five fields as the defaulted equality, so equal notes hash alike; keep both
    // in step.
    return qHashMulti(seed, n.id, n.author, optional(n.authorAgentId), n.content, optional(n.createdAt));
}
