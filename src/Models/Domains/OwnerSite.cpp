/*
 * Reads a published site strictly, writes it back, and picks a title to show from whichever texts
 * it has. The id must be there, whereas the other four texts may be absent.
 */
#include "Models/Domains/OwnerSite.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

QString OwnerSite::displayTitle() const
{
    // A title of nothing but blanks counts as none: with the slug "menu" the result is "menu".
    // Only the title is trimmed; slug and address are returned as stored.
    if (const QString trimmed = title.value_or(QString()).trimmed(); !trimmed.isEmpty())
        return trimmed;
    if (slug)
        return *slug;
    if (url)
        return *url;
    return QStringLiteral("Site");
}

OwnerSite OwnerSite::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a published site");
    constexpr QStringView of = u"a published site";
    OwnerSite s;
    s.id = StrictJson::string(o, u"id", of);
    s.title = StrictJson::optString(o, u"title", of);
    s.slug = StrictJson::optString(o, u"slug", of);
    s.url = StrictJson::optString(o, u"url", of);
    s.updatedAt = StrictJson::optString(o, u"updated_at", of);
    return s;
}

QJsonObject OwnerSite::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id}};
    JsonWrite::optional(o, QStringLiteral("title"), title);
    JsonWrite::optional(o, QStringLiteral("slug"), slug);
    JsonWrite::optional(o, QStringLiteral("url"), url);
    JsonWrite::optional(o, QStringLiteral("updated_at"), updatedAt);
    return o;
}
