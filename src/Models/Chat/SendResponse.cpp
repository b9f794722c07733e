/*
 * Converts the reply to a posted message from and to JSON under the same four keys. In writing,
 * `status` goes in even when empty, while an absent optional leaves its key out instead of writing
 * null.
 */
#include "Models/Chat/SendResponse.h"

#include "Models/Json/StrictJson.h"

SendResponse SendResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the send reply");
    SendResponse reply;
    reply.status = Json::string(o, u"status");
    // An error thrown by the message's own reader is not caught here, so it fails the whole reply.
    if (auto message = StrictJson::optObject(o, u"message"))
        reply.message = ChatMessage::fromJson(*message);
    reply.conversationId = StrictJson::optString(o, u"conversation_id");
    reply.clientRequestId = StrictJson::optString(o, u"client_request_id");
    return reply;
}

QJsonObject SendResponse::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("status"), status);
    if (message)
        o.insert(QStringLiteral("message"), message->toJson());
    if (conversationId)
        o.insert(QStringLiteral("conversation_id"), *conversationId);
    if (clientRequestId)
        o.insert(QStringLiteral("client_request_id"), *clientRequestId);
    return o;
}
