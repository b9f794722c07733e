/*
 * Reads, writes and hashes a proposed plan of work at three nested levels: the state holds an
 * optional plan, and the plan holds a list of steps. Reading is lenient, so the callers test a
 * nested value's type before handing it to the next reader, whose only refusal is a value that is
 * not an object. The helpers derive display text and counts from the step kinds, which are kept as
 * sent and compared exactly.
 */
#include "Models/Goals/GoalWorkPlan.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/LooseNumber.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

GoalWorkPlanItem GoalWorkPlanItem::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a plan step");
    GoalWorkPlanItem item;
    item.objective = Json::stringOr(o, u"objective");
    item.rationale = Json::stringOr(o, u"rationale");
    item.assigneeKind = Json::stringOr(o, u"assignee_kind", QStringLiteral("agent"));
    item.assigneeLabel = Json::stringOr(o, u"assignee_label");
    item.metricKey = Json::optString(o, u"metric_key");
    // A target that is not a finite number ("inf", "nan" as text) reads as none.
    item.metricTarget = LooseNumber::toDouble(o, u"metric_target");
    // The optional is tested before it is dereferenced. Dropping a non-finite number also keeps
    // equality usable, since a NaN never equals itself, and JSON has no way to write either value.
    if (item.metricTarget && !std::isfinite(*item.metricTarget))
        item.metricTarget.reset();
    return item;
}

QJsonObject GoalWorkPlanItem::toJson() const
{
    QJsonObject o{{QStringLiteral("objective"), objective},
                  {QStringLiteral("rationale"), rationale},
                  {QStringLiteral("assignee_kind"), assigneeKind},
                  {QStringLiteral("assignee_label"), assigneeLabel}};
    JsonWrite::optional(o, QStringLiteral("metric_key"), metricKey);
    JsonWrite::optional(o, QStringLiteral("metric_target"), metricTarget);
    return o;
}

QString GoalWorkPlanItem::assigneeLine() const
{
    // The placeholder keeps each phrase readable without a label: kind "playbook" with an empty
    // label gives "hire someone from the catalogue".
    const QString label = assigneeLabel.isEmpty() ? QStringLiteral("someone") : assigneeLabel;
    if (assigneeKind == QLatin1String("team"))
        return QStringLiteral("team ") + label;
    if (assigneeKind == QLatin1String("hire"))
        return QStringLiteral("hire ") + label;
    if (assigneeKind == QLatin1String("playbook"))
        return QStringLiteral("hire ") + label + QStringLiteral(" from the catalogue");
    if (assigneeKind == QLatin1String("build"))
        return QStringLiteral("build a specialist: ") + label;
    // Reached for "agent" and for any kind not matched above, so an unknown kind shows its bare
    // label.
    return label;
}

bool GoalWorkPlanItem::bringsSomebodyNew() const
{
    // These are the three kinds that assigneeLine() words as hiring or building. "team", "agent"
    // and unknown kinds count as people already there.
    return assigneeKind == QLatin1String("hire") || assigneeKind == QLatin1String("playbook")
        || assigneeKind == QLatin1String("build");
}

GoalWorkPlan GoalWorkPlan::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a plan of work");
    GoalWorkPlan plan;
    plan.status = Json::stringOr(o, u"status", QStringLiteral("waiting"));
    plan.updatedAt = Json::optString(o, u"updated_at");
    plan.cooldownUntil = Json::optString(o, u"cooldown_until");
    const QJsonValue items = o.value(QLatin1String("items"));
    // Anything but an array, a missing key included, leaves the list empty without failing the
    // plan.
    if (items.isArray()) {
        const QJsonArray list = items.toArray();
        QList<GoalWorkPlanItem> read;
        read.reserve(list.size());
        for (const QJsonValue& item : list) {
            // Tested here because the step reader throws on a non-object, which would fail the
            // whole plan. With an object, the number 5 and another object, the first step is read,
            // then discarded at the 5, and the third is never looked at.
            if (!item.isObject()) {
                read.clear();
                break;
            }
            read.append(GoalWorkPlanItem::fromJson(item));
        }
        plan.items = std::move(read);
    }
    return plan;
}

QJsonObject GoalWorkPlan::toJson() const
{
    // The status and the list are written even when empty; only the two times can be left out.
    QJsonObject o{{QStringLiteral("status"), status}, {QStringLiteral("items"), JsonWrite::value(items)}};
    JsonWrite::optional(o, QStringLiteral("updated_at"), updatedAt);
    JsonWrite::optional(o, QStringLiteral("cooldown_until"), cooldownUntil);
    return o;
}

qsizetype GoalWorkPlan::payingItems() const
{
    // Steps of kind "agent", "hire" and "build" give 2.
    return std::count_if(items.begin(), items.end(), [](const GoalWorkPlanItem& item) {
        return item.bringsSomebodyNew();
    });
}

bool GoalWorkPlan::isOpenProposal() const
{
    return status == QLatin1String("proposed") && !items.isEmpty();
}

GoalWorkPlanState GoalWorkPlanState::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the plan of work");
    GoalWorkPlanState state;
    state.decisionMode = Json::optString(o, u"decision_mode");
    const QJsonValue plan = o.value(QLatin1String("plan"));
    // The type test keeps a malformed plan from failing the state around it; the state then reads
    // as one without a plan.
    if (plan.isObject())
        state.plan = GoalWorkPlan::fromJson(plan);
    state.cooling = Json::boolOr(o, u"cooling");
    return state;
}

QJsonObject GoalWorkPlanState::toJson() const
{
    QJsonObject o{{QStringLiteral("cooling"), cooling}};
    JsonWrite::optional(o, QStringLiteral("decision_mode"), decisionMode);
    if (plan)
        o.insert(QStringLiteral("plan"), plan->toJson());
    return o;
}

size_t qHash(const GoalWorkPlanItem& i, size_t seed)
{
    using RecordHash::optional;
    return qHashMulti(seed, i.objective, i.rationale, i.assigneeKind, i.assigneeLabel, optional(i.metricKey),
                      optional(i.metricTarget));
}

size_t qHash(const GoalWorkPlan& p, size_t seed)
{
    using RecordHash::optional;
    seed = qHashMulti(seed, p.status, optional(p.updatedAt), optional(p.cooldownUntil));
    // Each step's hash becomes the seed of the next, so the same steps in another order generally
    // hash differently, in line with the list comparison, where order counts. An empty list
    // returns the seed made from the other members.
    for (const GoalWorkPlanItem& item : p.items)
        seed = qHash(item, seed);
    return seed;
}

size_t qHash(const GoalWorkPlanState& s, size_t seed)
{
    using RecordHash::optional;
    seed = qHashMulti(seed, optional(s.decisionMode), s.cooling);
    // Whether a plan exists is hashed before its content, so that a state without a plan and one
    // with a default plan are told apart.
    return s.plan ? qHash(*s.plan, qHash(true, seed)) : qHash(false, seed);
}
