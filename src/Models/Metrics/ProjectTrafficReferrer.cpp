#include "Models/Metrics/ProjectTrafficReferrer.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/LooseNumber.h"
#include "Models/Foundation/RecordHash.h"

ProjectTrafficReferrer ProjectTrafficReferrer::fromJson(const QJsonObject& o)
{
    ProjectTrafficReferrer r;
    r.host = Json::stringOr(o, u"host", QStringLiteral("(direct)"));
    r.pageviews = LooseNumber::toDouble(o, u"pageviews").value_or(0);
    r.visitors = LooseNumber::toDouble(o, u"visitors").value_or(0);
    r.share = LooseNumber::toDouble(o, u"share");
    return r;
}

size_t qHash(const ProjectTrafficReferrer& r, size_t seed)
{
    return qHashMulti(seed, r.host, r.pageviews, r.visitors, RecordHash::optional(r.share));
}
