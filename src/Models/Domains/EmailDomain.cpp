/*
 * Reads one sending domain from JSON, writes it back, and words its status for the owner. The id
 * is the one field that can fail an object; the other fields fall back to defaults or stay absent.
 * The raw status is stored as it came, and statusLine() translates it only when asked, so an
 * unfamiliar status survives being written back.
 */
#include "Models/Domains/EmailDomain.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/WholeList.h"
#include "Models/Text/Graphemes.h"

QString EmailDomain::statusLine() const
{
    if (status == QLatin1String("verified"))
        return QStringLiteral("Verified \u2014 mail goes out from this domain");
    if (status == QLatin1String("pending"))
        return QStringLiteral("Waiting for DNS");
    if (status == QLatin1String("failed"))
        return QStringLiteral("Verification failed");
    if (status == QLatin1String("temporary_failure"))
        return QStringLiteral("Temporary problem \u2014 the provider will retry");
    if (status == QLatin1String("not_started"))
        return QStringLiteral("Add the records below, then check");
    // Works on a copy because replace() changes the string in place and this method is const. A
    // status "in_review" is shown as "In Review".
    QString spaced = status;
    return Graphemes::capitalizedWords(spaced.replace(QLatin1Char('_'), QLatin1Char(' ')));
}

EmailDomain EmailDomain::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a sending domain");
    // A missing id and one of another type both arrive here as an absent value and raise the same
    // error.
    const std::optional<QString> id = Json::optString(o, u"id");
    if (!id)
        throw DecodeError(QStringLiteral("Expected a string for key \"id\" of a sending domain."));
    EmailDomain d;
    d.id = *id;
    d.domain = Json::stringOr(o, u"domain");
    d.region = Json::stringOr(o, u"region");
    d.status = Json::stringOr(o, u"status", d.status);
    // All or nothing: one entry that is not an object empties the list, while objects with missing
    // texts are kept.
    d.records = Json::wholeListOrEmpty(o, u"records", &EmailDnsRecord::fromJson).items;
    d.verifiedAt = Json::optString(o, u"verified_at");
    d.createdAt = Json::optString(o, u"created_at");
    return d;
}

QJsonObject EmailDomain::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("domain"), domain},
                  {QStringLiteral("region"), region},
                  {QStringLiteral("status"), status},
                  {QStringLiteral("records"), JsonWrite::value(records)}};
    JsonWrite::optional(o, QStringLiteral("verified_at"), verifiedAt);
    JsonWrite::optional(o, QStringLiteral("created_at"), createdAt);
    return o;
}
