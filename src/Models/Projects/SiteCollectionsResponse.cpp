#include "Models/Projects/SiteCollectionsResponse.h"

#include "Models/Json/JsonDecode.h"

#include <QJsonArray>

SiteCollectionsResponse SiteCollectionsResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the project's site collections");
    SiteCollectionsResponse response;
    const QJsonValue items = o.value(u"collections");
    if (!items.isArray())
        return response;
    const QJsonArray list = items.toArray();
    response.collections.reserve(list.size());
    try {
        for (const QJsonValue& item : list)
            response.collections.append(SiteCollection::fromJson(item));
    } catch (const DecodeError&) {
        response.collections.clear();
    }
    return response;
}
