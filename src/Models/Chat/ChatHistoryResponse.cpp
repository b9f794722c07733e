/*
 * Converts a history reply between JSON and its typed form. The message list and the page block
 * are decoded by their own types, and an error thrown there passes through and fails the whole
 * reply.
 */
#include "Models/Chat/ChatHistoryResponse.h"

#include "Models/Json/StrictJson.h"

#include <QJsonArray>

ChatHistoryResponse ChatHistoryResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the history reply");
    ChatHistoryResponse reply;
    const QJsonValue messages = o.value(QLatin1String("messages"));
    // A missing key gives an undefined value, which is no array either, so absence and null throw
    // here too.
    if (!messages.isArray())
        throw StrictJson::mistyped(u"messages", "an array");
    reply.messages = decodeChatMessageList(messages);
    reply.conversationId = StrictJson::optString(o, u"conversation_id");
    if (auto page = StrictJson::optObject(o, u"page"))
        reply.page = ChatHistoryPage::fromJson(*page);
    return reply;
}

QJsonObject ChatHistoryResponse::toJson() const
{
    QJsonObject o;
    QJsonArray list;
    for (const auto& m : messages)
        list.append(m.toJson());
    o.insert(QStringLiteral("messages"), list);
    if (conversationId)
        o.insert(QStringLiteral("conversation_id"), *conversationId);
    if (page)
        o.insert(QStringLiteral("page"), page->toJson());
    return o;
}
