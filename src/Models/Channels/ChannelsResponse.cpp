/*
 * Checks that the reply is an object, then has each channel read by the channel's own strict
 * reader.
 */
#include "Models/Channels/ChannelsResponse.h"

#include "Models/Json/StrictJson.h"

ChannelsResponse ChannelsResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a channel list");
    return {StrictJson::list(o.value(u"channels"), u"channels", &AgentChannel::fromJson, u"a channel list")};
}
