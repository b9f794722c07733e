#include "Models/Memory/ProjectMemoryResponse.h"

#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"the project's memory";
}

ProjectMemoryResponse ProjectMemoryResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectMemoryResponse r;
    if (const auto blocks = StrictJson::optObject(o, u"blocks", record)) {
        QMap<QString, QString> texts;
        for (auto it = blocks->begin(); it != blocks->end(); ++it) {
            if (!it.value().isString())
                throw StrictJson::mistyped(it.key(), "a string", u"the memory blocks");
            texts.insert(it.key(), it.value().toString());
        }
        r.blocks = texts;
    }
    r.notes = StrictJson::optList(o, u"notes", &ProjectNote::fromJson, record);
    r.tables = StrictJson::optList(o, u"tables", &ProjectKnowledgeTable::fromJson, record);
    r.knowledgeNotes = StrictJson::optList(o, u"knowledge_notes", &ProjectKnowledgeNote::fromJson, record);
    return r;
}
