/*
 * Reads project materials from JSON, singly or as a list, and hashes them for use as keys. The
 * list reader hands each element to the single reader, so both apply the same field rules.
 */
#include "Models/Memory/ProjectFile.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a project material";
}

ProjectFile ProjectFile::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectFile f;
    f.id = StrictJson::string(o, u"id", record);
    f.url = StrictJson::string(o, u"url", record);
    f.name = StrictJson::string(o, u"name", record);
    f.source = StrictJson::string(o, u"source", record);
    f.mime = StrictJson::optString(o, u"mime", record);
    // A size that is missing or null stays empty, which keeps it distinct from a real size of 0.
    f.sizeBytes = StrictJson::optInteger(o, u"size_bytes", record);
    f.authorAgentId = StrictJson::optString(o, u"author_agent_id", record);
    f.createdAt = StrictJson::optString(o, u"created_at", record);
    return f;
}

QList<ProjectFile> ProjectFile::listFromJson(const QJsonValue& value, QStringView key)
{
    return StrictJson::list(value, key, &ProjectFile::fromJson, record);
}

size_t qHash(const ProjectFile& f, size_t seed)
{
    using RecordHash::optional;
    // Covers the same eight fields as the defaulted equality, so equal materials hash alike. A new
    // member joins the equality by itself but must be added here by hand.
    return qHashMulti(seed, f.id, f.url, f.name, f.source, optional(f.mime), optional(f.sizeBytes),
                      optional(f.authorAgentId), optional(f.createdAt));
}
