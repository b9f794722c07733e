/*
 * Reads one article from a JSON object, where title and address must be there and the rest may be
 * missing, and hashes it for Qt's hash containers.
 */
#include "Models/Market/ProjectNewsItem.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a news item";
}

ProjectNewsItem ProjectNewsItem::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectNewsItem n;
    n.title = StrictJson::string(o, u"title", record);
    n.url = StrictJson::string(o, u"url", record);
    n.snippet = StrictJson::optString(o, u"snippet", record);
    n.host = StrictJson::optString(o, u"host", record);
    n.publishedAt = StrictJson::optString(o, u"published_at", record);
    return n;
}

size_t qHash(const ProjectNewsItem& n, size_t seed)
{
    using RecordHash::optional;
    // Covers the fields operator== compares, so two items with one address but different snippets
    // are unequal and may both sit in a set.
    return qHashMulti(seed, n.title, n.url, optional(n.snippet), optional(n.host), optional(n.publishedAt));
}
