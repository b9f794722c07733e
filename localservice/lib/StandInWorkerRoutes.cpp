// A saved worker's check and its schedule: POST "api/v2/custom-agents/<id>/dry-run" reads
// the stored pipeline and answers {"ok": true}, or {"ok": false, "error"} naming the first
// step that cannot run (an LLM step without a prompt, a page step without an address, a
// tool step without a tool); a worker seeded with "dry_run_unavailable_once" answers 503 to
// its first check. POST ".../deploy" schedules an active worker whose trigger is not manual
// (409 otherwise), which the directory's activity then shows.

#include "LocalServer.h"
#include "StandInRoutes.h"
#include "StandInState.h"

#include <QJsonArray>

#include <set>

namespace {

// Unlike the voice routes' helper this does not trim, so callers trim where a blank value should
// count as none.
QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// The pointer leads into the directory itself, so it may be used only while the state's mutex is
// held and the account's list is unchanged. Any kind of agent can match, which is why the check
// route tests the type itself. Looking up an account that has no directory entry creates an empty
// one.
QJsonObject* workerOf(StandInState& state, const std::string& accountId, const QString& id)
{
    for (auto& agent : state.directory[accountId].agents)
        if (str(agent, "id") == id)
            return &agent;
    return nullptr;
}

// Why the step at this position cannot run, or nothing.
QString stepProblem(const QJsonObject& step, qsizetype index)
{
    const QString type = str(step, "type");
    // Positions count from zero but messages count from one, so index 0 is "Step 1".
    const QString number = QString::number(index + 1);
    if (type == QLatin1String("browse"))
        return str(step, "url").trimmed().isEmpty() ? QStringLiteral("Step %1 has no page address.").arg(number) : QString();
    if (type == QLatin1String("tool"))
        return str(step, "tool_id").trimmed().isEmpty() ? QStringLiteral("Step %1 names no tool.").arg(number) : QString();
    // A "prompt" key wins by being present, even when it is empty: a step with prompt "" and
    // instructions "Sum up" still has a problem. Every type other than browse and tool ends up
    // here, a missing type included.
    const QString prompt = step.contains(QLatin1String("prompt")) ? str(step, "prompt") : str(step, "instructions");
    return prompt.trimmed().isEmpty() ? QStringLiteral("Step %1 has an empty prompt.").arg(number) : QString();
}

// One set serves all accounts and is reached only under the state's mutex. Ids are never taken
// out, so a worker's unavailable answer comes once for as long as the routes live.
struct StandInChecks {
    std::set<QString> failedOnce; // workers whose one unavailable check was answered
};

} // namespace

void installWorkerRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    // The handler keeps its own reference to the set, so the set outlives this function.
    auto checks = std::make_shared<StandInChecks>();

    server.route("POST", "/api/v2/custom-agents/[^/]+/dry-run",
                 [statePtr, checks](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     const QString id =
                         QString::fromStdString(StandInHttp::capture(req, "/api/v2/custom-agents/([^/]+)/dry-run"));
                     std::lock_guard lock(state.mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
                     if (!account)
                         return;
                     const QJsonObject* agent = workerOf(state, account->id, id);
                     if (!agent)
                         return StandInHttp::error(res, 404, "Agent not found");
                     if (str(*agent, "agent_type") != QLatin1String("worker"))
                         return StandInHttp::error(res, 400, "Only workers have a pipeline to check.");
                     // The id is noted before the 503 goes out, so the same request sent again
                     // passes this test and has its steps checked. The mark is set only for a
                     // worker that was found, so a 404 or 400 does not use it up.
                     if (agent->value(QLatin1String("dry_run_unavailable_once")).toBool() && !checks->failedOnce.count(id)) {
                         checks->failedOnce.insert(id);
                         return StandInHttp::error(res, 503, "The pipeline check is briefly unavailable. Try again.");
                     }
                     // A missing playbook, or one that is not an array, reads as an empty array
                     // and is reported as having no steps.
                     const QJsonArray playbook = agent->value(QLatin1String("playbook")).toArray();
                     QString problem = playbook.isEmpty() ? QStringLiteral("The pipeline has no steps.") : QString();
                     // The loop ends at the first problem: if steps 2 and 4 are both wrong, only
                     // step 2 is named. An entry that is not an object reads as an empty step and
                     // is reported for its empty prompt.
                     for (qsizetype i = 0; i < playbook.size() && problem.isEmpty(); ++i)
                         problem = stepProblem(playbook.at(i).toObject(), i);
                     QJsonObject reply;
                     // A pipeline that cannot run is still a successful check, so the status stays
                     // 200 and the caller must look at "ok".
                     reply.insert(QStringLiteral("ok"), problem.isEmpty());
                     if (!problem.isEmpty())
                         reply.insert(QStringLiteral("error"), problem);
                     StandInHttp::json(res, 200, reply);
                 });

    server.route("POST", "/api/v2/custom-agents/[^/]+/deploy",
                 [statePtr](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     const QString id =
                         QString::fromStdString(StandInHttp::capture(req, "/api/v2/custom-agents/([^/]+)/deploy"));
                     std::lock_guard lock(state.mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
                     if (!account)
                         return;
                     const QJsonObject* agent = workerOf(state, account->id, id);
                     if (!agent)
                         return StandInHttp::error(res, 404, "Agent not found");
                     // A worker with no trigger is treated as manual. This test comes first, so a
                     // manual worker that is also inactive hears about its trigger, not its
                     // status.
                     const QString trigger = str(*agent, "trigger_type");
                     if (trigger.isEmpty() || trigger == QLatin1String("manual"))
                         return StandInHttp::error(res, 409, "A manual worker has nothing to schedule.");
                     if (str(*agent, "status") != QLatin1String("active"))
                         return StandInHttp::error(res, 409, "Activate the worker before scheduling it.");
                     // A missing interval, or one that is not a number, means 60 minutes. The
                     // floor of one minute below keeps the next run in the future: 0 or 0.5 gives
                     // 60 s, 2.5 gives 150 s and 90 gives 5400 s.
                     const double minutes = agent->value(QLatin1String("schedule_interval_minutes")).toDouble(60);
                     QJsonObject activity;
                     // The task id comes from the worker's id alone, so scheduling the same worker
                     // again gives the same one: "abcdef12" always becomes "sch_abcdef". Two
                     // workers whose ids share their first six characters share it too.
                     activity.insert(QStringLiteral("scheduled_task_id"), QStringLiteral("sch_") + id.left(6));
                     activity.insert(QStringLiteral("next_run_at"), QDateTime::currentDateTimeUtc()
                                                                        .addSecs(qint64(std::max(minutes, 1.0) * 60))
                                                                        .toString(Qt::ISODate));
                     // The entry is filed under the worker's whole id, not the shortened task id.
                     // The worker's own object is left as it was.
                     state.directory[account->id].activity.insert(id, activity);
                     QJsonObject reply;
                     reply.insert(QStringLiteral("ok"), true);
                     reply.insert(QStringLiteral("scheduled_task_id"), activity.value(QLatin1String("scheduled_task_id")));
                     StandInHttp::json(res, 200, reply);
                 });
}
