/*
 * Reads one knowledge note from JSON and hashes it over all its fields. A field read as required
 * ends the whole read when it is unusable, so no half-filled note is returned.
 */
#include "Models/Memory/ProjectKnowledgeNote.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a knowledge note";
}

ProjectKnowledgeNote ProjectKnowledgeNote::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectKnowledgeNote n;
    n.id = StrictJson::string(o, u"id", record);
    n.title = StrictJson::optString(o, u"title", record);
    n.body = StrictJson::string(o, u"body", record);
    n.authorKind = StrictJson::string(o, u"author_kind", record);
    n.authorAgentId = StrictJson::optString(o, u"author_agent_id", record);
    n.authorName = StrictJson::optString(o, u"author_name", record);
    n.pinned = StrictJson::boolean(o, u"pinned", record);
    n.tags = StrictJson::stringList(o, u"tags", record);
    // Both times are required here, unlike a project material's "created_at", and are kept as text
    // without being parsed.
    n.createdAt = StrictJson::string(o, u"created_at", record);
    n.updatedAt = StrictJson::string(o, u"updated_at", record);
    return n;
}

size_t qHash(const ProjectKnowledgeNote& n, size_t seed)
{
    using RecordHash::optional;
    // Tags count in their order, as they do in the equality: "a", "b" and "b", "a" make two
    // different notes.
    return qHashMulti(seed, n.id, optional(n.title), n.body, n.authorKind, optional(n.authorAgentId),
                      optional(n.authorName), n.pinned, n.tags, n.createdAt, n.updatedAt);
}
