#include "Models/Chat/Attachment.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/StrictJson.h"

namespace {

// The members a chat message sends for a file, into a QJsonObject or a JSONObject;
// the record's JSON adds "key", "ok" and "error".
// The size goes as a whole number into the record and as a floating-point number into
// a chat message.
template <class Object, class Size>
void insertSent(Object& o, const Attachment& a, Size size)
{
    o.insert(QStringLiteral("name"), a.name);
    o.insert(QStringLiteral("size"), size);
    o.insert(QStringLiteral("mime"), a.mime);
    if (a.text)
        o.insert(QStringLiteral("text"), *a.text);
    if (a.url)
        o.insert(QStringLiteral("url"), *a.url);
    if (a.kind)
        o.insert(QStringLiteral("kind"), *a.kind);
}

} // namespace

Attachment Attachment::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"an attachment");
    Attachment a;
    a.name = Json::string(o, u"name");
    a.size = Json::integer(o, u"size");
    a.mime = Json::string(o, u"mime");
    a.text = StrictJson::optString(o, u"text");
    a.url = StrictJson::optString(o, u"url");
    a.key = StrictJson::optString(o, u"key");
    a.kind = StrictJson::optString(o, u"kind");
    a.ok = StrictJson::optBool(o, u"ok");
    a.error = StrictJson::optString(o, u"error");
    return a;
}

QJsonObject Attachment::toJson() const
{
    QJsonObject o;
    insertSent(o, *this, size);
    if (key)
        o.insert(QStringLiteral("key"), *key);
    if (ok)
        o.insert(QStringLiteral("ok"), *ok);
    if (error)
        o.insert(QStringLiteral("error"), *error);
    return o;
}

QString Attachment::id() const
{
    return key.value_or(url.value_or(name)) + name;
}

JSONObject Attachment::chatPayload() const
{
    JSONObject o;
    insertSent(o, *this, double(size));
    return o;
}

JSONValue Attachment::chatPayloads(const QList<Attachment>& attachments)
{
    JSONValue::Array list;
    list.reserve(attachments.size());
    for (const auto& a : attachments)
        list.append(JSONValue(a.chatPayload()));
    return JSONValue(std::move(list));
}
