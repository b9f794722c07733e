#include "Models/Metrics/ProjectTrafficCampaign.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/LooseNumber.h"
#include "Models/Foundation/RecordHash.h"

#include <QStringList>

namespace {
const QString none = QStringLiteral("(none)");
}

ProjectTrafficCampaign ProjectTrafficCampaign::fromJson(const QJsonObject& o)
{
    ProjectTrafficCampaign r;
    r.source = Json::stringOr(o, u"source", none);
    r.campaign = Json::stringOr(o, u"campaign", none);
    r.label = Json::stringOr(o, u"label");
    if (r.label.isEmpty()) {
        QStringList parts;
        for (const QString& part : {r.source, r.campaign})
            if (!part.isEmpty() && part != none)
                parts.append(part);
        r.label = parts.join(QStringLiteral(" · "));
    }
    r.pageviews = LooseNumber::toDouble(o, u"pageviews").value_or(0);
    r.visitors = LooseNumber::toDouble(o, u"visitors").value_or(0);
    r.share = LooseNumber::toDouble(o, u"share");
    r.leads = LooseNumber::toDouble(o, u"leads").value_or(0);
    r.records = LooseNumber::toDouble(o, u"records").value_or(0);
    return r;
}

QString ProjectTrafficCampaign::id() const
{
    if (!label.isEmpty())
        return label;
    return source + QChar(0x0001) + campaign;
}

size_t qHash(const ProjectTrafficCampaign& r, size_t seed)
{
    return qHashMulti(seed, r.source, r.campaign, r.label, r.pageviews, r.visitors, RecordHash::optional(r.share),
                      r.leads, r.records);
}
