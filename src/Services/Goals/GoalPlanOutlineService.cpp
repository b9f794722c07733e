#include "Services/Goals/GoalPlanOutlineService.h"

#include "Services/Goals/ProjectGoalService.h"

namespace {

JSONValue::Array entries(const QList<JSONObject>& list)
{
    JSONValue::Array array;
    array.reserve(list.size());
    for (const JSONObject& entry : list)
        array.append(entry);
    return array;
}

} // namespace

JSONObject GoalPlanOutlineService::body(const GoalPlanOutlineChanges& changes)
{
    JSONObject body;
    if (!changes.edits.isEmpty())
        body.insert(QStringLiteral("stages"), entries(changes.edits));
    if (!changes.adds.isEmpty())
        body.insert(QStringLiteral("add"), entries(changes.adds));
    return body;
}

QCoro::Task<void> GoalPlanOutlineService::edit(QString slug, QString goalId, GoalPlanOutlineChanges changes,
                                               CancellationToken cancel) const
{
    const QString path = ProjectGoalService::goalPath(slug, goalId) + QStringLiteral("/plan-outline");
    co_await m_api->patchJSONRaw(path, body(changes), std::move(cancel));
}
