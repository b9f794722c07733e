/*
 * Wraps the list of visited pages, taking it whole or not at all.
 */
#include "Models/Browser/BrowseHistoryResponse.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/WholeList.h"

BrowseHistoryResponse BrowseHistoryResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a browse history");
    BrowseHistoryResponse r;
    // Just the items are kept, so a caller cannot tell an unreadable history from an empty one.
    r.history = Json::wholeListOrEmpty(o, u"history", &BrowseHistoryItem::fromJson).items;
    return r;
}

QJsonObject BrowseHistoryResponse::toJson() const
{
    return {{QStringLiteral("history"), JsonWrite::value(history)}};
}
