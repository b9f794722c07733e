/*
 * Reads a knowledge table and its columns from JSON, and hashes both. The table reader passes each
 * element of "columns" to the column reader, and the table's hash likewise builds on the column's
 * hash.
 */
#include "Models/Memory/ProjectKnowledgeTable.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a knowledge table";
}

ProjectKnowledgeTable::Column ProjectKnowledgeTable::Column::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a table column");
    Column c;
    // The id may be absent because cellKey() then falls back to the name, which is why the name is
    // required.
    c.id = StrictJson::optString(o, u"id", record);
    c.name = StrictJson::string(o, u"name", record);
    c.type = StrictJson::optString(o, u"type", record);
    return c;
}

ProjectKnowledgeTable ProjectKnowledgeTable::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectKnowledgeTable t;
    t.id = StrictJson::string(o, u"id", record);
    t.name = StrictJson::string(o, u"name", record);
    t.description = StrictJson::optString(o, u"description", record);
    // A missing key yields an undefined value, which the list reader must refuse; an empty array
    // gives a table without columns.
    t.columns = StrictJson::list(o.value(u"columns"), u"columns", &Column::fromJson, record);
    t.createdByAgentId = StrictJson::optString(o, u"created_by_agent_id", record);
    t.authorName = StrictJson::optString(o, u"author_name", record);
    t.createdAt = StrictJson::string(o, u"created_at", record);
    t.updatedAt = StrictJson::string(o, u"updated_at", record);
    return t;
}

size_t qHash(const ProjectKnowledgeTable::Column& c, size_t seed)
{
    using RecordHash::optional;
    // Hashing the table's column list calls this overload for each column, so it must stay
    // declared beside the table's own.
    return qHashMulti(seed, optional(c.id), c.name, optional(c.type));
}

size_t qHash(const ProjectKnowledgeTable& t, size_t seed)
{
    using RecordHash::optional;
    // Column order matters: the same columns rearranged make an unequal table.
    return qHashMulti(seed, t.id, t.name, optional(t.description), t.columns, optional(t.createdByAgentId),
                      optional(t.authorName), t.createdAt, t.updatedAt);
}
