#include "Models/Goals/ChatSuggestionsResponse.h"

#include "Models/Json/JsonDecode.h"

ChatSuggestionsResponse ChatSuggestionsResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the suggestions reply");
    ChatSuggestionsResponse reply;
    reply.chatSuggestions = Json::stringList(o, u"chat_suggestions");
    reply.contextHash = Json::optString(o, u"context_hash");
    reply.unchanged = Json::optBool(o, u"unchanged");
    return reply;
}
