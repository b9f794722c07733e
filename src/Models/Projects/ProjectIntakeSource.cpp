/*
 * Reads the website evidence strictly and writes it in two forms from one shared field list. The
 * request form leaves out an empty token, while the stored form keeps it; the token is the only
 * field in which the two can differ.
 */
#include "Models/Projects/ProjectIntakeSource.h"

#include "Models/Json/StrictJson.h"

namespace {

constexpr QStringView record = u"the website evidence";

JSONValue::Array textArray(const QStringList& texts)
{
    JSONValue::Array out;
    out.reserve(texts.size());
    for (const QString& text : texts)
        out.append(text);
    return out;
}

} // namespace

ProjectIntakeSource ProjectIntakeSource::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectIntakeSource s;
    s.status = StrictJson::string(o, u"status", record);
    s.canonicalUrl = StrictJson::string(o, u"canonical_url", record);
    s.title = StrictJson::string(o, u"title", record);
    s.pages = StrictJson::stringList(o, u"pages", record);
    s.facts = StrictJson::stringList(o, u"facts", record);
    s.digest = StrictJson::string(o, u"digest", record);
    s.warning = StrictJson::string(o, u"warning", record);
    s.token = StrictJson::optString(o, u"token", record);
    return s;
}

// Every field under its key; the token when the record has one and `emptyToken` allows
// an empty one.
JSONObject ProjectIntakeSource::fields(bool emptyToken) const
{
    JSONObject out;
    out.insert(QStringLiteral("status"), status);
    out.insert(QStringLiteral("canonical_url"), canonicalUrl);
    out.insert(QStringLiteral("title"), title);
    out.insert(QStringLiteral("pages"), textArray(pages));
    out.insert(QStringLiteral("facts"), textArray(facts));
    out.insert(QStringLiteral("digest"), digest);
    out.insert(QStringLiteral("warning"), warning);
    // Both tests prove that the token has a value, which the dereference below needs. For an empty
    // token, fields(true) writes the key and fields(false) does not.
    if (emptyToken ? token.has_value() : hasToken())
        out.insert(QStringLiteral("token"), *token);
    return out;
}

JSONObject ProjectIntakeSource::payload() const
{
    return fields(false);
}

bool ProjectIntakeSource::hasToken() const
{
    // The presence test must come first, since an absent token may not be dereferenced.
    return token && !token->isEmpty();
}

QJsonObject ProjectIntakeSource::toJson() const
{
    // Goes through JSONValue to reach Qt's JSON type, so that a field added to fields() appears in
    // both forms.
    return JSONValue(fields(true)).toJson().toObject();
}
