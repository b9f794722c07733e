#include "Models/Metrics/ProjectMetricRow.h"

#include "Models/Json/StrictJson.h"
#include "Models/Metrics/ProjectMetricFormat.h"

#include <cmath>

namespace {
constexpr QStringView record = u"a metric";
}

QString ProjectMetricRow::originBadge() const
{
    if (valueOrigin == QLatin1String("tracker"))
        return QStringLiteral("measured");
    if (valueOrigin == QLatin1String("payments"))
        return QStringLiteral("measured \u00b7 payment provider");
    if (valueOrigin == QLatin1String("owner"))
        return QStringLiteral("owner-reported");
    return {};
}

std::optional<QString> ProjectMetricRow::missingLine() const
{
    if (hasValue())
        return std::nullopt;
    if (awaitingSource == QLatin1String("owner"))
        return QStringLiteral("No value yet \u2014 record one below");
    if (awaitingSource == QLatin1String("payments"))
        return QStringLiteral("Nothing to enter \u2014 the number arrives with the next sync of your payment account");
    if (valueState == QLatin1String("unbounded"))
        return QStringLiteral("No ceiling");
    return QStringLiteral("Not visible to us yet");
}

QString ProjectMetricRow::formattedValue(const QString& currency) const
{
    if (!value || !hasValue())
        return QStringLiteral("\u2014");
    if (unit == QLatin1String("currency"))
        return ProjectMetricFormat::money(*value, currency);
    if (unit == QLatin1String("percent"))
        return ProjectMetricFormat::decimal(*value) + QLatin1Char('%');
    return ProjectMetricFormat::decimal(*value);
}

std::optional<QString> ProjectMetricRow::deltaLine() const
{
    if (!delta || *delta == 0 || !previousValue)
        return std::nullopt;
    const bool rose = *delta > 0;
    const bool good = lowerIsBetter() ? *delta < 0 : rose;
    return (rose ? QStringLiteral("+") : QStringLiteral("\u2212")) + ProjectMetricFormat::decimal(std::fabs(*delta))
        + (good ? QStringLiteral(" \u2191") : QStringLiteral(" \u2193"));
}

ProjectMetricRow ProjectMetricRow::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectMetricRow r;
    r.id = StrictJson::string(o, u"id", record);
    r.key = StrictJson::string(o, u"key", record);
    r.templateKey = StrictJson::optString(o, u"template_key", record);
    r.sourceType = StrictJson::string(o, u"source_type", record);
    r.cadence = StrictJson::optString(o, u"cadence", record);
    r.label = StrictJson::string(o, u"label", record);
    r.definition = StrictJson::string(o, u"definition", record);
    r.unit = StrictJson::string(o, u"unit", record);
    r.direction = StrictJson::string(o, u"direction", record);
    r.target = StrictJson::optNumber(o, u"target", record);
    r.pinnedRank = StrictJson::optInteger(o, u"pinned_rank", record);
    r.value = StrictJson::optNumber(o, u"value", record);
    r.valueState = StrictJson::string(o, u"value_state", record);
    r.valueOrigin = StrictJson::optString(o, u"value_origin", record);
    r.awaitingSource = StrictJson::optString(o, u"awaiting_source", record);
    r.previousValue = StrictJson::optNumber(o, u"previous_value", record);
    r.delta = StrictJson::optNumber(o, u"delta", record);
    r.deltaKind = StrictJson::optString(o, u"delta_kind", record);
    r.targetMet = StrictJson::optBool(o, u"target_met", record);
    r.observedAt = StrictJson::optString(o, u"observed_at", record);
    r.editable = StrictJson::boolean(o, u"editable", record);
    return r;
}
