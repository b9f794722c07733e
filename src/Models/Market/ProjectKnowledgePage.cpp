/*
 * Decodes a page of facts through two entry points that meet in readPage: one wraps an already
 * parsed object, the other hands the raw bytes to Json::readObject. Sharing the reader holds both
 * to the same rules.
 */
#include "Models/Market/ProjectKnowledgePage.h"

#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"the fact list";

ProjectKnowledgePage readPage(const Json::ReplyObject& reply)
{
    const QJsonObject& o = reply.members();
    ProjectKnowledgePage page;
    page.items = StrictJson::optList(reply, u"items", &ProjectKnowledgeItem::fromJson, record);
    if (const auto counts = StrictJson::optObject(o, u"counts_by_topic", record)) {
        // Filled aside and assigned whole, so an empty object gives a present but empty map, which
        // differs from an unset one.
        QMap<QString, qint64> read;
        for (auto it = counts->begin(); it != counts->end(); ++it) {
            const auto count = Json::toInteger(it.value());
            // Only a missing result fails; a count of 0 is kept.
            if (!count)
                throw StrictJson::mistyped(it.key(), "a whole number", u"the topic counts");
            read.insert(it.key(), *count);
        }
        page.countsByTopic = read;
    }
    page.newCount = StrictJson::optInteger(o, u"new_count", record);
    page.nextCursor = StrictJson::optString(o, u"next_cursor", record);
    return page;
}

} // namespace

ProjectKnowledgePage ProjectKnowledgePage::fromJson(const QJsonValue& value)
{
    return readPage(Json::ReplyObject(Json::object(value, record)));
}

ProjectKnowledgePage ProjectKnowledgePage::fromBody(const QByteArray& body)
{
    return Json::readObject(body, {u"items"}, &readPage, &fromJson);
}
