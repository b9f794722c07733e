#include "Models/Goals/StaffingBuildOffer.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"

StaffingBuildOffer StaffingBuildOffer::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a build offer");
    StaffingBuildOffer b;
    b.available = Json::boolOr(o, u"available");
    b.brief = Json::stringOr(o, u"brief");
    b.needsOwner = Json::boolOr(o, u"needs_owner");
    b.blockedReason = Json::optString(o, u"blocked_reason");
    return b;
}

QJsonObject StaffingBuildOffer::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("available"), available);
    o.insert(QStringLiteral("brief"), brief);
    o.insert(QStringLiteral("needs_owner"), needsOwner);
    JsonWrite::optional(o, QStringLiteral("blocked_reason"), blockedReason);
    return o;
}

size_t qHash(const StaffingBuildOffer& b, size_t seed)
{
    return qHashMulti(seed, b.available, b.brief, b.needsOwner, RecordHash::optional(b.blockedReason));
}
