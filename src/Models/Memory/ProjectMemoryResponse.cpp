/*
 * Decodes a memory reply through two entry points that meet in readMemory: fromJson wraps a value
 * already parsed, while fromBody hands the bytes to Json::readObject with both readers. The list
 * names given there match the lists readMemory takes from the reply.
 */
#include "Models/Memory/ProjectMemoryResponse.h"

#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"the project's memory";


ProjectMemoryResponse readMemory(const Json::ReplyObject& reply)
{
    const QJsonObject& o = reply.members();
    ProjectMemoryResponse r;
    if (const auto blocks = StrictJson::optObject(o, u"blocks", record)) {
        // Collected apart, so blocks is set only once each entry has passed. An empty object gives
        // a present but empty map, distinct from no blocks.
        QMap<QString, QString> texts;
        for (auto it = blocks->begin(); it != blocks->end(); ++it) {
            // A null entry is not a string either and fails the whole reply.
            if (!it.value().isString())
                throw StrictJson::mistyped(it.key(), "a string", u"the memory blocks");
            texts.insert(it.key(), it.value().toString());
        }
        r.blocks = texts;
    }
    r.notes = StrictJson::optList(reply, u"notes", &ProjectNote::fromJson, record);
    r.tables = StrictJson::optList(reply, u"tables", &ProjectKnowledgeTable::fromJson, record);
    r.knowledgeNotes = StrictJson::optList(reply, u"knowledge_notes", &ProjectKnowledgeNote::fromJson, record);
    return r;
}

} // namespace

ProjectMemoryResponse ProjectMemoryResponse::fromJson(const QJsonValue& value)
{
    return readMemory(Json::ReplyObject(Json::object(value, record)));
}

ProjectMemoryResponse ProjectMemoryResponse::fromBody(const QByteArray& body)
{
    return Json::readObject(body, {u"notes", u"tables", u"knowledge_notes"}, &readMemory, &fromJson);
}
