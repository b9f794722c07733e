/*
 * Converts the health summary between JSON and its struct, and hashes it. Reading goes part by
 * part: optObject decides whether a part exists, then the small helpers above fromJson fill it
 * with defaults for whatever they cannot read. Writing mirrors that with the same keys, so an
 * absent part stays absent after a round trip.
 */
#include "Models/Projects/ProjectHealth.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Json/LooseNumber.h"

namespace {

// The zero fallback hides the difference between a missing count and a real 0: {"open": "7"} gives
// 7, while {"open": "many"} and {} both give 0.
qint64 count(const QJsonObject& o, QStringView key)
{
    return LooseNumber::toInt(o, key).value_or(0);
}

double amount(const QJsonObject& o, QStringView key)
{
    return LooseNumber::toDouble(o, key).value_or(0);
}

// Only a JSON boolean counts; "true" and 1 do not.
bool flag(const QJsonObject& o, QStringView key)
{
    const QJsonValue v = o.value(key);
    return v.isBool() && v.toBool();
}

} // namespace

ProjectHealth ProjectHealth::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the project's health");
    ProjectHealth health;
    // An empty object still makes the part present, as Goals{0, 0}, which the card then shows as
    // zeros. The braces fill members in declaration order, so reordering the struct's fields would
    // swap values without a compile error.
    if (const auto goals = Json::optObject(o, u"goals"))
        health.goals = Goals{count(*goals, u"active"), count(*goals, u"achieved")};
    if (const auto tasks = Json::optObject(o, u"tasks"))
        health.tasks = Tasks{count(*tasks, u"open"), count(*tasks, u"stuck")};
    // Three doubles and then three bools, in the order Spend declares them. The ratio is taken as
    // sent and not worked out from the two amounts.
    if (const auto spend = Json::optObject(o, u"spend"))
        health.spend = Spend{amount(*spend, u"spent_usd"), amount(*spend, u"budget_usd"), amount(*spend, u"ratio"),
                             flag(*spend, u"warn"),         flag(*spend, u"exceeded"),    flag(*spend, u"blocked")};
    // A result without readable text is still present, since stringOr supplies a fallback for
    // "text" alone; the other two members stay optional.
    if (const auto result = Json::optObject(o, u"last_result"))
        health.lastResult = LastResult{Json::optString(*result, u"task_id"), Json::stringOr(*result, u"text"),
                                       Json::optString(*result, u"delivered_at")};
    health.asOf = Json::optString(o, u"as_of");
    return health;
}

QJsonObject ProjectHealth::toJson() const
{
    QJsonObject o;
    if (goals)
        o.insert(QStringLiteral("goals"),
                 QJsonObject{{QStringLiteral("active"), goals->active}, {QStringLiteral("achieved"), goals->achieved}});
    if (tasks)
        o.insert(QStringLiteral("tasks"),
                 QJsonObject{{QStringLiteral("open"), tasks->open}, {QStringLiteral("stuck"), tasks->stuck}});
    if (spend)
        o.insert(QStringLiteral("spend"), QJsonObject{{QStringLiteral("spent_usd"), spend->spentUsd},
                                                      {QStringLiteral("budget_usd"), spend->budgetUsd},
                                                      {QStringLiteral("ratio"), spend->ratio},
                                                      {QStringLiteral("warn"), spend->warn},
                                                      {QStringLiteral("exceeded"), spend->exceeded},
                                                      {QStringLiteral("blocked"), spend->blocked}});
    if (lastResult) {
        // The text is written even when empty, so the object keeps "text" while its optional
        // members appear only when set.
        QJsonObject result{{QStringLiteral("text"), lastResult->text}};
        if (lastResult->taskID)
            result.insert(QStringLiteral("task_id"), *lastResult->taskID);
        if (lastResult->deliveredAt)
            result.insert(QStringLiteral("delivered_at"), *lastResult->deliveredAt);
        o.insert(QStringLiteral("last_result"), result);
    }
    if (asOf)
        o.insert(QStringLiteral("as_of"), *asOf);
    return o;
}

size_t qHash(const ProjectHealth::Goals& g, size_t seed)
{
    return qHashMulti(seed, g.active, g.achieved);
}

size_t qHash(const ProjectHealth::Tasks& t, size_t seed)
{
    return qHashMulti(seed, t.open, t.stuck);
}

size_t qHash(const ProjectHealth::Spend& s, size_t seed)
{
    return qHashMulti(seed, s.spentUsd, s.budgetUsd, s.ratio, s.warn, s.exceeded, s.blocked);
}

size_t qHash(const ProjectHealth::LastResult& r, size_t seed)
{
    return qHashMulti(seed, RecordHash::optional(r.taskID), r.text, RecordHash::optional(r.deliveredAt));
}

// Combines the same five optional members that == compares. A member that takes no part in == must
// stay out of here, or equal summaries could hash differently.
size_t qHash(const ProjectHealth& h, size_t seed)
{
    return qHashMulti(seed, RecordHash::optional(h.goals), RecordHash::optional(h.tasks),
                      RecordHash::optional(h.spend), RecordHash::optional(h.lastResult), RecordHash::optional(h.asOf));
}
