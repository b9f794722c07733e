#include "Models/Contacts/ProjectInquiry.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

#include <QHashFunctions>

const QStringList& ProjectInquiry::offeredStatuses()
{
    static const QStringList statuses{QStringLiteral("new"), QStringLiteral("in_progress"), QStringLiteral("won"),
                                      QStringLiteral("lost"), QStringLiteral("spam")};
    return statuses;
}

ProjectInquiry ProjectInquiry::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"inquiry");
    const QStringView of = u"an inquiry";
    ProjectInquiry inquiry;
    inquiry.id = StrictJson::string(o, u"id", of);
    inquiry.name = StrictJson::string(o, u"name", of);
    inquiry.contact = StrictJson::string(o, u"contact", of);
    inquiry.message = StrictJson::string(o, u"message", of);
    inquiry.pagePath = StrictJson::optString(o, u"page_path", of);
    inquiry.source = StrictJson::string(o, u"source", of);
    inquiry.kind = StrictJson::string(o, u"kind", of);
    inquiry.status = StrictJson::string(o, u"status", of);
    inquiry.ownerNote = StrictJson::optString(o, u"owner_note", of);
    inquiry.siteName = StrictJson::optString(o, u"site_name", of);
    inquiry.createdAt = StrictJson::string(o, u"created_at", of);
    return inquiry;
}

QJsonObject ProjectInquiry::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id},         {QStringLiteral("name"), name},
                  {QStringLiteral("contact"), contact}, {QStringLiteral("message"), message},
                  {QStringLiteral("source"), source}, {QStringLiteral("kind"), kind},
                  {QStringLiteral("status"), status}, {QStringLiteral("created_at"), createdAt}};
    JsonWrite::optional(o, QStringLiteral("page_path"), pagePath);
    JsonWrite::optional(o, QStringLiteral("owner_note"), ownerNote);
    JsonWrite::optional(o, QStringLiteral("site_name"), siteName);
    return o;
}

namespace {

size_t combine(size_t seed, const std::optional<QString>& text)
{
    seed = qHashMulti(seed, text.has_value());
    return text ? qHashMulti(seed, *text) : seed;
}

} // namespace

size_t qHash(const ProjectInquiry& i, size_t seed)
{
    seed = qHashMulti(seed, i.id, i.name, i.contact, i.message);
    seed = combine(seed, i.pagePath);
    seed = qHashMulti(seed, i.source, i.kind, i.status);
    seed = combine(seed, i.ownerNote);
    seed = combine(seed, i.siteName);
    return qHashMulti(seed, i.createdAt);
}
