#include "Models/Chat/ChatHistoryPage.h"

#include "Models/Json/StrictJson.h"

ChatHistoryPage ChatHistoryPage::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the history page");
    ChatHistoryPage page;
    page.hasMore = Json::boolean(o, u"has_more");
    page.oldestId = StrictJson::optInteger(o, u"oldest_id");
    page.newestId = StrictJson::optInteger(o, u"newest_id");
    page.limit = StrictJson::optInteger(o, u"limit");
    return page;
}

QJsonObject ChatHistoryPage::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("has_more"), hasMore);
    if (oldestId)
        o.insert(QStringLiteral("oldest_id"), *oldestId);
    if (newestId)
        o.insert(QStringLiteral("newest_id"), *newestId);
    if (limit)
        o.insert(QStringLiteral("limit"), *limit);
    return o;
}
