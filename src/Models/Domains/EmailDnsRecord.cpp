/*
 * Reads a DNS record leniently, writes it back, and joins its type, name and value into an
 * identity. Time to live, priority and status are not part of that identity, so two MX records for
 * the same host that differ only in priority share one.
 */
#include "Models/Domains/EmailDnsRecord.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/LooseNumber.h"

QString EmailDnsRecord::identity() const
{
    return type + QLatin1Char(':') + name + QLatin1Char('=') + value;
}

EmailDnsRecord EmailDnsRecord::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a DNS record");
    EmailDnsRecord r;
    r.type = Json::stringOr(o, u"type");
    r.name = Json::stringOr(o, u"name");
    r.value = Json::stringOr(o, u"value");
    // Text is tested first so that a word such as "Auto" is kept as sent; the number 300 becomes
    // "300".
    if (const QJsonValue ttl = o.value(u"ttl"); ttl.isString())
        r.ttl = ttl.toString();
    else if (const std::optional<qint64> seconds = LooseNumber::toInt(o, u"ttl"))
        r.ttl = QString::number(*seconds);
    r.priority = LooseNumber::toInt(o, u"priority");
    r.status = Json::optString(o, u"status");
    return r;
}

QJsonObject EmailDnsRecord::toJson() const
{
    QJsonObject o{{QStringLiteral("type"), type}, {QStringLiteral("name"), name}, {QStringLiteral("value"), value}};
    JsonWrite::optional(o, QStringLiteral("ttl"), ttl);
    JsonWrite::optional(o, QStringLiteral("priority"), priority);
    JsonWrite::optional(o, QStringLiteral("status"), status);
    return o;
}
