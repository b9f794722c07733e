/*
 * Converts one goal cycle from and to JSON, words its action count and failure for display, and
 * hashes it. Reading settles defaults once, so the display methods work on plain counts and need
 * to handle only absent texts. Reader, writer and hash each list the members by hand, so a new
 * member must be added to all three, while equality picks it up by itself.
 */
#include "Models/Goals/GoalRun.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/LooseNumber.h"

#include <cmath>

GoalRun GoalRun::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a goal cycle");
    GoalRun run;
    // The one member read without a fallback: a cycle without a text identifier throws here,
    // before anything else is read.
    run.id = Json::string(o, u"id");
    run.goalId = Json::stringOr(o, u"goal_id");
    run.sequence = LooseNumber::toInt(o, u"sequence").value_or(0);
    run.status = Json::stringOr(o, u"status");
    run.phase = Json::optString(o, u"phase");
    run.trigger = Json::optString(o, u"trigger");
    run.actionSummary = Json::optString(o, u"action_summary");
    run.actionCount = LooseNumber::toInt(o, u"action_count").value_or(0);
    run.verifiedActionCount = LooseNumber::toInt(o, u"verified_action_count").value_or(0);
    run.errorCode = Json::optString(o, u"error_code");
    run.errorDetail = Json::optString(o, u"error_detail");
    // A cost that is not a finite number ("inf", "nan" as text) reads as no cost.
    const std::optional<double> cost = LooseNumber::toDouble(o, u"cost_usd");
    // Keeping the cost finite matters beyond display: NaN is unequal to itself, which would make a
    // run differ from its own copy under the defaulted equality, and JSON has no number for NaN or
    // infinity.
    run.costUsd = cost && std::isfinite(*cost) ? *cost : 0;
    run.startedAt = Json::optString(o, u"started_at");
    run.finishedAt = Json::optString(o, u"finished_at");
    return run;
}

QJsonObject GoalRun::toJson() const
{
    QJsonObject o;
    // Members with a plain type are written even when they hold a default, so a missing count
    // comes back out as 0.
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("goal_id"), goalId);
    o.insert(QStringLiteral("sequence"), sequence);
    o.insert(QStringLiteral("status"), status);
    JsonWrite::optional(o, QStringLiteral("phase"), phase);
    JsonWrite::optional(o, QStringLiteral("trigger"), trigger);
    JsonWrite::optional(o, QStringLiteral("action_summary"), actionSummary);
    o.insert(QStringLiteral("action_count"), actionCount);
    o.insert(QStringLiteral("verified_action_count"), verifiedActionCount);
    JsonWrite::optional(o, QStringLiteral("error_code"), errorCode);
    JsonWrite::optional(o, QStringLiteral("error_detail"), errorDetail);
    o.insert(QStringLiteral("cost_usd"), costUsd);
    JsonWrite::optional(o, QStringLiteral("started_at"), startedAt);
    JsonWrite::optional(o, QStringLiteral("finished_at"), finishedAt);
    return o;
}

QString GoalRun::actionsLine() const
{
    // Also covers negative counts, which the reader lets through.
    if (actionCount < 1)
        return {};
    const QString total = QString::number(actionCount) + QStringLiteral(" actions");
    // At or above the total counts as fully confirmed: 5 actions with 7 verified reads "5
    // actions".
    if (verifiedActionCount >= actionCount)
        return total;
    return total + QStringLiteral(" \u00B7 ") + QString::number(verifiedActionCount) + QStringLiteral(" confirmed");
}

std::optional<QString> GoalRun::failureLine() const
{
    if (!failed())
        return std::nullopt;
    // Trimmed before the test, so a detail of blanks gives way to the code.
    const QString detail = errorDetail.value_or(QString()).trimmed();
    if (!detail.isEmpty())
        return detail;
    if (!errorCode || errorCode->isEmpty())
        return std::nullopt;
    // `replace` edits in place, so it works on a copy: "no_budget" becomes "no budget" while
    // `errorCode` stays as sent.
    QString code = *errorCode;
    return code.replace(QLatin1Char('_'), QLatin1Char(' '));
}

size_t qHash(const GoalRun& r, size_t seed)
{
    using RecordHash::optional;
    // Covers the same members as equality, so equal runs hash alike. The first result seeds the
    // second call, which chains both halves into one value.
    seed = qHashMulti(seed, r.id, r.goalId, r.sequence, r.status, optional(r.phase), optional(r.trigger),
                      optional(r.actionSummary));
    return qHashMulti(seed, r.actionCount, r.verifiedActionCount, optional(r.errorCode), optional(r.errorDetail),
                      r.costUsd, optional(r.startedAt), optional(r.finishedAt));
}
