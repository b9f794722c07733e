#include "Models/Schedule/LlmUsageModelRow.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/LooseNumber.h"
#include "Models/Text/TextTrim.h"

QString LlmUsageModelRow::shortName() const
{
    const QStringList pieces = model.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString last = pieces.isEmpty() ? model : pieces.constLast();
    return TextTrim::isBlank(last) ? unknownModel : last;
}

QString LlmUsageModelRow::callsLine() const
{
    return QStringLiteral("%1 %2 \u00B7 %3 in / %4 out")
        .arg(QString::number(calls), calls == 1 ? QStringLiteral("call") : QStringLiteral("calls"),
             compact(inputTokens), compact(outputTokens));
}

QString LlmUsageModelRow::compact(qint64 count)
{
    // asprintf writes in the C locale: a point in every language.
    if (count < 1000)
        return QString::number(count);
    if (count < 1000000)
        return QString::asprintf("%.1fk", double(count) / 1000.0);
    return QString::asprintf("%.1fM", double(count) / 1000000.0);
}

LlmUsageModelRow LlmUsageModelRow::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a model's usage");
    LlmUsageModelRow row;
    row.model = Json::optString(o, u"model").value_or(unknownModel);
    row.calls = LooseNumber::toInt(o, u"calls").value_or(0);
    row.inputTokens = LooseNumber::toInt(o, u"input_tokens").value_or(0);
    row.outputTokens = LooseNumber::toInt(o, u"output_tokens").value_or(0);
    row.estimatedCostUsd = LooseNumber::toDouble(o, u"estimated_cost_usd").value_or(0.0);
    return row;
}

QJsonObject LlmUsageModelRow::toJson() const
{
    return {{QStringLiteral("model"), model},
            {QStringLiteral("calls"), calls},
            {QStringLiteral("input_tokens"), inputTokens},
            {QStringLiteral("output_tokens"), outputTokens},
            {QStringLiteral("estimated_cost_usd"), estimatedCostUsd}};
}
