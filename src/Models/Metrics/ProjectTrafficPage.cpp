#include "Models/Metrics/ProjectTrafficPage.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/LooseNumber.h"
#include "Models/Foundation/RecordHash.h"

ProjectTrafficPage ProjectTrafficPage::fromJson(const QJsonObject& o)
{
    ProjectTrafficPage r;
    r.path = Json::stringOr(o, u"path", QStringLiteral("/"));
    r.pageviews = LooseNumber::toDouble(o, u"pageviews").value_or(0);
    r.visitors = LooseNumber::toDouble(o, u"visitors").value_or(0);
    r.share = LooseNumber::toDouble(o, u"share");
    return r;
}

size_t qHash(const ProjectTrafficPage& r, size_t seed)
{
    return qHashMulti(seed, r.path, r.pageviews, r.visitors, RecordHash::optional(r.share));
}
