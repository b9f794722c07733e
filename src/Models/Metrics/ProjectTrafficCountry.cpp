#include "Models/Metrics/ProjectTrafficCountry.h"

#include "Models/Text/Graphemes.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Json/LooseNumber.h"
#include "Models/Foundation/RecordHash.h"

namespace {
// "A" (U+0041) + this is U+1F1E6, the regional indicator symbol letter A.
constexpr char32_t regionalOffset = 127397;
} // namespace

ProjectTrafficCountry ProjectTrafficCountry::fromJson(const QJsonObject& o)
{
    ProjectTrafficCountry r;
    r.code = Json::stringOr(o, u"country_code").toUpper();
    r.pageviews = LooseNumber::toDouble(o, u"pageviews").value_or(0);
    r.visitors = LooseNumber::toDouble(o, u"visitors").value_or(0);
    r.share = LooseNumber::toDouble(o, u"share");
    return r;
}

QString ProjectTrafficCountry::flag() const
{
    if (Graphemes::count(code) != 2)
        return {};
    QString out;
    for (const char32_t scalar : code.toUcs4()) {
        const char32_t shifted = scalar + regionalOffset;
        if (shifted > 0x10FFFF || (shifted >= 0xD800 && shifted <= 0xDFFF))
            return {};
        out.append(QString::fromUcs4(&shifted, 1));
    }
    return out;
}

size_t qHash(const ProjectTrafficCountry& r, size_t seed)
{
    return qHashMulti(seed, r.code, r.pageviews, r.visitors, RecordHash::optional(r.share));
}
