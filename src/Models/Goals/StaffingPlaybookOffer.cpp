#include "Models/Goals/StaffingPlaybookOffer.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"

StaffingPlaybookOffer StaffingPlaybookOffer::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a catalogue offer");
    StaffingPlaybookOffer p;
    p.available = Json::boolOr(o, u"available");
    p.key = Json::stringOr(o, u"key");
    p.name = Json::stringOr(o, u"name");
    p.catalog = Json::stringOr(o, u"catalog");
    p.role = Json::stringOr(o, u"role");
    p.needsOwner = Json::boolOr(o, u"needs_owner");
    p.blockedReason = Json::optString(o, u"blocked_reason");
    return p;
}

QJsonObject StaffingPlaybookOffer::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("available"), available);
    o.insert(QStringLiteral("key"), key);
    o.insert(QStringLiteral("name"), name);
    o.insert(QStringLiteral("catalog"), catalog);
    o.insert(QStringLiteral("role"), role);
    o.insert(QStringLiteral("needs_owner"), needsOwner);
    JsonWrite::optional(o, QStringLiteral("blocked_reason"), blockedReason);
    return o;
}

size_t qHash(const StaffingPlaybookOffer& p, size_t seed)
{
    return qHashMulti(seed, p.available, p.key, p.name, p.catalog, p.role, p.needsOwner,
                      RecordHash::optional(p.blockedReason));
}
