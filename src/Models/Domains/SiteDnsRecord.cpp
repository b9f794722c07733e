#include "Models/Domains/SiteDnsRecord.h"

#include "Models/Json/JsonDecode.h"

QString SiteDnsRecord::id() const
{
    return type + QLatin1Char(':') + name + QLatin1Char('.') + base + QLatin1Char('=') + value;
}

SiteDnsRecord SiteDnsRecord::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a DNS record");
    SiteDnsRecord r;
    r.name = Json::stringOr(o, u"name", QStringLiteral("@"));
    r.base = Json::stringOr(o, u"base");
    r.type = Json::stringOr(o, u"type");
    r.value = Json::stringOr(o, u"value");
    return r;
}

QJsonObject SiteDnsRecord::toJson() const
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("base"), base}, {QStringLiteral("type"), type},
            {QStringLiteral("value"), value}};
}
