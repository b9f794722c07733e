/*
 * Reads one stage change and derives its identity and display texts from the optional members.
 * Each derived text settles absent members itself, so callers need no checks first.
 */
#include "Models/Goals/GoalRevenueTransition.h"

#include "Models/Goals/GoalRevenue.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Text/TextTrim.h"

#include <QStringList>

QString GoalRevenueTransition::id() const
{
    // Absent parts leave no gap: object "d1" without a from state, then "cash.received", gives
    // "d1|cash.received".
    QStringList parts;
    for (const std::optional<QString>* part : {&objectKey, &fromState, &toState, &proofRef, &createdAt}) {
        if (*part)
            parts.append(**part);
    }
    return parts.join(QLatin1Char('|'));
}

QString GoalRevenueTransition::label() const
{
    return GoalRevenue::stageLabel(fromState.value_or(QString())) + QStringLiteral(" \u2192 ")
        + GoalRevenue::stageLabel(toState.value_or(QString()));
}

QString GoalRevenueTransition::proofLine() const
{
    // Both are trimmed before the tests, so a blank kind leaves the reference without a leading
    // colon.
    const QString kind = TextTrim::spacesAndTabs(proofKind.value_or(QString()));
    const QString ref = TextTrim::spacesAndTabs(proofRef.value_or(QString()));
    if (kind.isEmpty())
        return ref;
    if (ref.isEmpty())
        return kind;
    return kind + QStringLiteral(": ") + ref;
}

bool GoalRevenueTransition::isNegative() const
{
    const QString to = toState.value_or(QString());
    // Reversal must match exactly, while any key beginning with "chargeback" counts.
    return to == QLatin1String("cash.reversed") || to.startsWith(QLatin1String("chargeback"));
}

GoalRevenueTransition GoalRevenueTransition::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a revenue transition");
    // Filled by position: the order must follow the member declarations, and since all share one
    // type a swap would still compile.
    return {Json::optString(o, u"object_key"), Json::optString(o, u"from_state"), Json::optString(o, u"to_state"),
            Json::optString(o, u"source"),     Json::optString(o, u"proof_kind"), Json::optString(o, u"proof_ref"),
            Json::optString(o, u"created_at")};
}
