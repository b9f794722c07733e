/*
 * Converts a channel record between JSON and its struct, and judges whether the channel can be
 * used. Reading goes through the strict readers, which get the record's name along with each key.
 * Optional members stay unset when absent, so writing can leave them out again.
 */
#include "Models/Channels/AgentChannel.h"

#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a channel";

void put(QJsonObject& o, const char* key, const std::optional<QString>& value)
{
    // An empty text is still a value and is written; a null that was read comes back as a missing
    // key.
    if (value)
        o.insert(QLatin1String(key), *value);
}
} // namespace

bool AgentChannel::usable() const
{
    // Lower-casing lets "Active" or "CONNECTED" pass; any other status, an empty one included,
    // makes the channel unusable.
    const QString state = status.value_or(QStringLiteral("active")).toLower();
    return (state == QLatin1String("active") || state == QLatin1String("connected")) && !errorMessage;
}

AgentChannel AgentChannel::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    AgentChannel c;
    c.id = StrictJson::string(o, u"id", record);
    c.channelType = StrictJson::string(o, u"channel_type", record);
    c.status = StrictJson::optString(o, u"status", record);
    c.displayName = StrictJson::optString(o, u"display_name", record);
    c.botUsername = StrictJson::optString(o, u"bot_username", record);
    c.connectedAccountId = StrictJson::optString(o, u"connected_account_id", record);
    c.errorMessage = StrictJson::optString(o, u"error_message", record);
    // The value is built from a JSON object, so it holds an object and can be dereferenced without
    // a check.
    if (const std::optional<QJsonObject> metadata = StrictJson::optObject(o, u"metadata", record))
        c.metadata = *JSONValue::fromJson(*metadata).objectValue();
    return c;
}

QJsonObject AgentChannel::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id}, {QStringLiteral("channel_type"), channelType}};
    put(o, "status", status);
    put(o, "display_name", displayName);
    put(o, "bot_username", botUsername);
    put(o, "connected_account_id", connectedAccountId);
    put(o, "error_message", errorMessage);
    if (metadata)
        o.insert(QStringLiteral("metadata"), JSONValue(*metadata).toJson());
    return o;
}
