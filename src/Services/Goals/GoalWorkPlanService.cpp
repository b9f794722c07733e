/*
 * Reads and answers a project goal's work plan at one path built on ProjectGoalService::goalPath.
 * The answers share a POST to it and differ in the "action" value, with items or feedback beside
 * it where there are any. Their tasks return no plan, so a caller that needs the new state asks
 * for it with state.
 */
#include "Services/Goals/GoalWorkPlanService.h"

#include "Services/Goals/ProjectGoalService.h"

QString GoalWorkPlanService::path(QStringView slug, QStringView goalId)
{
    return ProjectGoalService::goalPath(slug, goalId) + QStringLiteral("/work-plan");
}

JSONObject GoalWorkPlanService::acceptBody(const QStringList& edits)
{
    JSONObject body{{QStringLiteral("action"), QStringLiteral("accepted")}};
    if (edits.isEmpty())
        return body;
    JSONValue::Array items;
    items.reserve(edits.size());
    // The items carry no identifier, so their order is all that sets them apart. Empty entries
    // stay for that reason: "A", "", "C" become three items, and skipping the middle one would
    // move "C" from third to second place.
    for (const QString& objective : edits)
        items.append(JSONObject{{QStringLiteral("objective"), objective}});
    body.insert(QStringLiteral("items"), std::move(items));
    return body;
}

JSONObject GoalWorkPlanService::dismissBody(const QString& feedback)
{
    JSONObject body{{QStringLiteral("action"), QStringLiteral("dismissed")}};
    const QString note = feedback.trimmed();
    if (!note.isEmpty())
        body.insert(QStringLiteral("feedback"), note);
    return body;
}

QCoro::Task<GoalWorkPlanState> GoalWorkPlanService::state(QString slug, QString goalId, CancellationToken cancel) const
{
    // This is the token's last use, so it can be moved.
    co_return co_await m_api->get<GoalWorkPlanState>(path(slug, goalId), {}, std::move(cancel));
}

QCoro::Task<void> GoalWorkPlanService::accept(QString slug, QString goalId, QStringList edits,
                                              CancellationToken cancel) const
{
    co_await m_api->postJSONRaw(path(slug, goalId), acceptBody(edits), std::move(cancel));
}

QCoro::Task<void> GoalWorkPlanService::dismiss(QString slug, QString goalId, QString feedback,
                                               CancellationToken cancel) const
{
    co_await m_api->postJSONRaw(path(slug, goalId), dismissBody(feedback), std::move(cancel));
}

QCoro::Task<void> GoalWorkPlanService::letThemDecide(QString slug, QString goalId, CancellationToken cancel) const
{
    JSONObject body{{QStringLiteral("action"), QStringLiteral("let_them_decide")}};
    co_await m_api->postJSONRaw(path(slug, goalId), std::move(body), std::move(cancel));
}
