#include "Models/Strategy/StrategyProof.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/LooseNumber.h"
#include "Models/Strategy/StrategyFigure.h"

QString StrategyProof::line() const
{
    QString text = StrategyFigure::shortest(target);
    if (!label.isEmpty())
        text = label + QStringLiteral(": ") + text;
    text += QLatin1Char(' ') + unit;
    if (horizonDays >= 1)
        text += QStringLiteral(" in ") + QString::number(horizonDays) + QStringLiteral(" days");
    return text;
}

StrategyProof StrategyProof::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a strategy proof");
    StrategyProof p;
    p.label = Json::stringOr(o, u"label");
    p.target = LooseNumber::toDouble(o, u"target").value_or(0);
    p.unit = Json::stringOr(o, u"unit");
    p.horizonDays = LooseNumber::toInt(o, u"horizon_days").value_or(0);
    p.metricKey = Json::optString(o, u"metric_key");
    return p;
}
