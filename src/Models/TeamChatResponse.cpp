#include "Models/TeamChatResponse.h"

#include "Models/JsonDecode.h"

#include <QJsonArray>

TeamChatResponse TeamChatResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the team chat page");
    TeamChatResponse reply;
    try {
        reply.messages = decodeChatMessageList(o.value(QLatin1String("messages")));
    } catch (const DecodeError&) {
        reply.messages.clear();
    }
    const QJsonValue agents = o.value(QLatin1String("agents"));
    if (agents.isArray()) {
        try {
            for (const QJsonValue& member : agents.toArray())
                reply.agents.append(TeamRosterMember::fromJson(member));
        } catch (const DecodeError&) {
            reply.agents.clear();
        }
    }
    const QJsonValue page = o.value(QLatin1String("page"));
    if (!page.isUndefined() && !page.isNull()) {
        try {
            reply.page = ChatHistoryPage::fromJson(page);
        } catch (const DecodeError&) {
            reply.page.reset();
        }
    }
    return reply;
}
