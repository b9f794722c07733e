/*
 * Holds the result of a DNS look-up, reads and writes it as JSON, and tells whether a given record
 * is among those not seen.
 */
#include "Models/Domains/SiteDnsProbe.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/WholeList.h"

#include <algorithm>

bool SiteDnsProbe::misses(const SiteDnsRecord& record) const
{
    // Joined once before the search, since id() builds a new string on each call.
    const QString id = record.id();
    return std::any_of(missing.begin(), missing.end(), [&id](const SiteDnsRecord& entry) { return entry.id() == id; });
}

SiteDnsProbe SiteDnsProbe::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a DNS probe");
    SiteDnsProbe p;
    p.ownership = Json::boolOr(o, u"ownership");
    p.routing = Json::boolOr(o, u"routing");
    // One entry that is not an object empties the list, after which misses() answers false for
    // every record.
    p.missing = Json::wholeListOrEmpty(o, u"missing", &SiteDnsRecord::fromJson).items;
    p.routingSeen = Json::stringOr(o, u"routingSeen");
    return p;
}

QJsonObject SiteDnsProbe::toJson() const
{
    return {{QStringLiteral("ownership"), ownership}, {QStringLiteral("routing"), routing},
            {QStringLiteral("missing"), JsonWrite::value(missing)}, {QStringLiteral("routingSeen"), routingSeen}};
}
