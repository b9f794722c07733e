/*
 * Converts the description of a stored key between JSON and the record. Only the identifying texts
 * are required, so a key the service knows little else about still reads.
 */
#include "Models/Browser/ExternalApiKey.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a stored key";
}

ExternalApiKey ExternalApiKey::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ExternalApiKey k;
    k.id = StrictJson::string(o, u"id", record);
    k.slug = StrictJson::string(o, u"slug", record);
    k.label = StrictJson::optString(o, u"label", record);
    // Three states: valid, not valid, and no word from the service; an empty optional must not be
    // taken for a rejected key.
    k.isValid = StrictJson::optBool(o, u"is_valid", record);
    k.suggestionId = StrictJson::optString(o, u"suggestion_id", record);
    k.baseUrl = StrictJson::optString(o, u"base_url", record);
    k.lastUsedAt = StrictJson::optString(o, u"last_used_at", record);
    k.createdAt = StrictJson::optString(o, u"created_at", record);
    return k;
}

QJsonObject ExternalApiKey::toJson() const
{
    // Both are written in every case, since fromJson refuses a record without them.
    QJsonObject o{{QStringLiteral("id"), id}, {QStringLiteral("slug"), slug}};
    JsonWrite::optional(o, QStringLiteral("label"), label);
    JsonWrite::optional(o, QStringLiteral("is_valid"), isValid);
    JsonWrite::optional(o, QStringLiteral("suggestion_id"), suggestionId);
    JsonWrite::optional(o, QStringLiteral("base_url"), baseUrl);
    JsonWrite::optional(o, QStringLiteral("last_used_at"), lastUsedAt);
    JsonWrite::optional(o, QStringLiteral("created_at"), createdAt);
    return o;
}
