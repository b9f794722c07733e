/*
 * Unwraps the row from a write reply, refusing a missing, null or non-object one before the row's
 * own decoder runs.
 */
#include "Models/Memory/ProjectTableRowResponse.h"

#include "Models/Json/StrictJson.h"

ProjectTableRowResponse ProjectTableRowResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the row reply");
    if (!o.value(u"row").isObject())
        throw StrictJson::mistyped(u"row", "an object", u"the row reply");
    return {ProjectTablePreviewRow::fromJson(o.value(u"row"))};
}
