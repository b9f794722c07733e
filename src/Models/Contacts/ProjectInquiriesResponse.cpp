/*
 * Reads and writes the reply that lists a project's inquiries, with its counts as a nested record.
 * Every member is optional at both levels, so an empty object is a valid reply and is written back
 * as an empty object. Errors inside an inquiry or the counts pass up through
 * ProjectInquiriesResponse::fromJson.
 */
#include "Models/Contacts/ProjectInquiriesResponse.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

ProjectInquiriesResponse::Counts ProjectInquiriesResponse::Counts::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"inquiry counts");
    const QStringView of = u"the inquiry counts";
    Counts counts;
    counts.total = StrictJson::optInteger(o, u"total", of);
    // The key is "new", which C++ reserves as a keyword, so the member has a longer name; toJson()
    // must keep writing the short key.
    counts.newInquiries = StrictJson::optInteger(o, u"new", of);
    counts.orders = StrictJson::optInteger(o, u"orders", of);
    counts.signups = StrictJson::optInteger(o, u"signups", of);
    return counts;
}

QJsonObject ProjectInquiriesResponse::Counts::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("total"), total);
    JsonWrite::optional(o, QStringLiteral("new"), newInquiries);
    JsonWrite::optional(o, QStringLiteral("orders"), orders);
    JsonWrite::optional(o, QStringLiteral("signups"), signups);
    return o;
}

ProjectInquiriesResponse ProjectInquiriesResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"inquiries reply");
    const QStringView of = u"the inquiries reply";
    ProjectInquiriesResponse reply;
    reply.inquiries = StrictJson::optList(o, u"inquiries", &ProjectInquiry::fromJson, of);
    // Read independently of the "new" entry inside "counts"; the two are not compared, and either
    // may be present without the other.
    reply.newCount = StrictJson::optInteger(o, u"new_count", of);
    reply.counts = StrictJson::optRecord<Counts>(o, u"counts");
    return reply;
}

QJsonObject ProjectInquiriesResponse::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("inquiries"), inquiries);
    JsonWrite::optional(o, QStringLiteral("new_count"), newCount);
    JsonWrite::optional(o, QStringLiteral("counts"), counts);
    return o;
}
