/*
 * Converts a handed-over site between JSON and the record, with the host name as its one required
 * member.
 */
#include "Models/Browser/BrowserHandoffSite.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a handed-over site";
}

BrowserHandoffSite BrowserHandoffSite::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    BrowserHandoffSite s;
    // Throws before a site without a host name can reach the caller.
    s.hostname = StrictJson::string(o, u"hostname", record);
    s.at = StrictJson::optString(o, u"at", record);
    return s;
}

QJsonObject BrowserHandoffSite::toJson() const
{
    QJsonObject o{{QStringLiteral("hostname"), hostname}};
    JsonWrite::optional(o, QStringLiteral("at"), at);
    return o;
}
