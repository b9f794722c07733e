/*
 * Reads an attachment from JSON and writes it in two forms: toJson() with every member that is
 * set, and chatPayload() with a smaller selection. The two lists are kept by hand, so a new member
 * has to be considered in both.
 */
#include "Models/Attachment.h"

#include "Models/JsonDecode.h"

Attachment Attachment::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"an attachment");
    Attachment a;
    a.name = Json::string(o, u"name");
    a.size = Json::integer(o, u"size");
    a.mime = Json::string(o, u"mime");
    a.text = Json::optString(o, u"text");
    a.url = Json::optString(o, u"url");
    a.key = Json::optString(o, u"key");
    a.kind = Json::optString(o, u"kind");
    a.ok = Json::optBool(o, u"ok");
    a.error = Json::optString(o, u"error");
    return a;
}

QJsonObject Attachment::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("name"), name);
    o.insert(QStringLiteral("size"), size);
    o.insert(QStringLiteral("mime"), mime);
    if (text)
        o.insert(QStringLiteral("text"), *text);
    if (url)
        o.insert(QStringLiteral("url"), *url);
    if (key)
        o.insert(QStringLiteral("key"), *key);
    if (kind)
        o.insert(QStringLiteral("kind"), *kind);
    if (ok)
        o.insert(QStringLiteral("ok"), *ok);
    if (error)
        o.insert(QStringLiteral("error"), *error);
    return o;
}

// Takes the key, else the address, else the name, and appends the name. Key "k1" and name "a.png"
// give "k1a.png"; with neither key nor address the result is "a.pnga.png", and two such
// attachments of the same name share it.
QString Attachment::id() const
{
    return key.value_or(url.value_or(name)) + name;
}

// Leaves out the key, ok and error even when they are set, so an attachment cannot be fully
// restored from this form.
JSONObject Attachment::chatPayload() const
{
    JSONObject o;
    o.insert(QStringLiteral("name"), name);
    o.insert(QStringLiteral("size"), size);
    o.insert(QStringLiteral("mime"), mime);
    if (text)
        o.insert(QStringLiteral("text"), *text);
    if (url)
        o.insert(QStringLiteral("url"), *url);
    if (kind)
        o.insert(QStringLiteral("kind"), *kind);
    return o;
}
