/*
 * Reads the listing of a model key and writes it back under the same member names, so a written
 * record can be read again.
 */
#include "Models/Settings/LlmApiKey.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a model key";
}

LlmApiKey LlmApiKey::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    LlmApiKey k;
    k.id = StrictJson::string(o, u"id", record);
    k.providerSlug = StrictJson::string(o, u"provider_slug", record);
    k.keyLabel = StrictJson::optString(o, u"key_label", record);
    // Stays absent when the service says nothing; a default of false would mark the key as not
    // working.
    k.isValid = StrictJson::optBool(o, u"is_valid", record);
    k.createdAt = StrictJson::optString(o, u"created_at", record);
    return k;
}

QJsonObject LlmApiKey::toJson() const
{
    // These two are written even when empty, since reading requires them.
    QJsonObject o{{QStringLiteral("id"), id}, {QStringLiteral("provider_slug"), providerSlug}};
    JsonWrite::optional(o, QStringLiteral("key_label"), keyLabel);
    JsonWrite::optional(o, QStringLiteral("is_valid"), isValid);
    JsonWrite::optional(o, QStringLiteral("created_at"), createdAt);
    return o;
}
