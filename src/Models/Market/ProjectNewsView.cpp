/*
 * Decodes the news reply from a parsed value or from raw bytes; both ways end in readNews, so they
 * fill the same members under the same rules. Each member stays optional, which lets a caller tell
 * "not sent" from false, 0 or an empty list.
 */
#include "Models/Market/ProjectNewsView.h"

#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"the news";

ProjectNewsView readNews(const Json::ReplyObject& reply)
{
    const QJsonObject& o = reply.members();
    ProjectNewsView v;
    v.industry = StrictJson::optString(o, u"industry", record);
    // The list is taken from the reply object itself, not from `o`, and its name is the one
    // fromBody gives to readObject.
    v.items = StrictJson::optList(reply, u"items", &ProjectNewsItem::fromJson, record);
    v.asOf = StrictJson::optString(o, u"as_of", record);
    v.busy = StrictJson::optBool(o, u"busy", record);
    v.stale = StrictJson::optBool(o, u"stale", record);
    v.hasSnapshot = StrictJson::optBool(o, u"has_snapshot", record);
    v.emptyReason = StrictJson::optString(o, u"empty_reason", record);
    v.retryAfterSeconds = StrictJson::optInteger(o, u"retry_after_seconds", record);
    return v;
}

} // namespace

ProjectNewsView ProjectNewsView::fromJson(const QJsonValue& value)
{
    return readNews(Json::ReplyObject(Json::object(value, record)));
}

ProjectNewsView ProjectNewsView::fromBody(const QByteArray& body)
{
    return Json::readObject(body, {u"items"}, &readNews, &fromJson);
}
