/*
 * Decodes one table row and hashes it by id and cells together.
 */
#include "Models/Memory/ProjectTablePreviewRow.h"

#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a table row";
}

ProjectTablePreviewRow ProjectTablePreviewRow::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectTablePreviewRow r;
    r.id = StrictJson::string(o, u"id", record);
    const QJsonValue data = o.value(u"data");
    // A missing or null "data" fails here too, while an empty object gives a row without cells.
    if (!data.isObject())
        throw StrictJson::mistyped(u"data", "an object", record);
    r.data = JsonDecode<JSONObject>::decode(data);
    return r;
}

size_t qHash(const ProjectTablePreviewRow& r, size_t seed)
{
    // Wrapped in a JSONValue so that the cells are hashed as one value.
    return qHashMulti(seed, r.id, JSONValue(r.data));
}
