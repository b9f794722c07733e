#include "Models/Strategy/StrategyDecisions.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/WholeList.h"

namespace {

QString text(const QJsonValue& value)
{
    if (!value.isString())
        throw DecodeError(QStringLiteral("Expected a text among the left-out items."));
    return value.toString();
}

} // namespace

StrategyDecisions::Unknown StrategyDecisions::Unknown::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"an open question");
    return {Json::stringOr(o, u"question"), Json::stringOr(o, u"cheap_test")};
}

bool StrategyDecisions::isEmpty() const
{
    return segment.isEmpty() && reach.isEmpty() && offer.isEmpty() && price.isEmpty() && wedge.isEmpty() && !proof
        && notDoing.isEmpty() && unknowns.isEmpty() && !growth;
}

QList<StrategyDecisions::Line> StrategyDecisions::lines() const
{
    const std::pair<const char*, const QString*> rows[] = {
        {"Who we take first", &segment}, {"How we reach them today", &reach}, {"What we offer", &offer},
        {"Price", &price},               {"Where we start", &wedge},
    };
    QList<Line> out;
    for (const auto& [title, value] : rows)
        if (!value->isEmpty())
            out.append({QString::fromLatin1(title), *value});
    return out;
}

StrategyDecisions StrategyDecisions::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"strategy decisions");
    StrategyDecisions d;
    d.segment = Json::stringOr(o, u"segment");
    d.reach = Json::stringOr(o, u"reach");
    d.offer = Json::stringOr(o, u"offer");
    d.price = Json::stringOr(o, u"price");
    d.wedge = Json::stringOr(o, u"wedge");
    d.proof = Json::recordOrAbsent<StrategyProof>(o, u"proof");
    const QList<QString> left = Json::wholeListOrEmpty(o, u"not_doing", &text).items;
    d.notDoing = QStringList(left.begin(), left.end());
    d.unknowns = Json::wholeListOrEmpty(o, u"unknowns", &Unknown::fromJson).items;
    d.growth = Json::recordOrAbsent<StrategyGrowth>(o, u"growth");
    return d;
}
