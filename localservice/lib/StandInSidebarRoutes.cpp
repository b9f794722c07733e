// The sidebar's route group of the stand-in service: a worker's runs (starting one,
// listing them, cancelling one). A started run counts as running for `runSeconds` and as
// "success" afterwards, unless it was cancelled before that. The account's earlier runs come
// from the seed (seed-settings.json, "workflow_runs", newest first) and list after the
// started ones, as they are written. A run reports where its
// start names ("delivery_agent_id"): into the team chat when that employee works in a
// team, else into that employee's chat; without one, into the worker's own chat. A
// delivery employee the account does not have is 404.

#include "LocalServer.h"
#include "StandInRoutes.h"
#include "StandInChatStore.h"
#include "StandInProjectRoutes.h"
#include "StandInState.h"

#include <QDateTime>
#include <QJsonArray>
#include <QUuid>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr qint64 runSeconds = 12;

struct StandInRun {
    QString id;
    QString agentId;
    QDateTime startedAt;
    std::optional<QDateTime> cancelledAt;
};

// Runs per account id, guarded by the state's mutex: those started here, oldest first, and
// the seeded ones as the service would list them, newest first.
struct StandInRuns {
    std::map<std::string, std::vector<StandInRun>> byAccount;
    std::map<std::string, QJsonArray> seededByAccount;
};

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// A seeded run's status that a cancel may still stop.
bool stoppable(const QString& status)
{
    return status == u"pending" || status == u"queued" || status == u"running" || status == u"not_started";
}

void seedRuns(StandInState& state, StandInRuns& runs)
{
    std::lock_guard lock(state.mutex);
    const auto accounts =
        StandInProjects::seededAccounts(state.seed, QLatin1String("employee_settings"), "seed-settings.json");
    for (const auto& value : accounts) {
        const QJsonObject entry = value.toObject();
        const auto account = state.accounts.find(StandInState::lower(str(entry, "email").toStdString()));
        if (account == state.accounts.end())
            continue;
        const QJsonObject settings = entry.value(QLatin1String("employee_settings")).toObject();
        runs.seededByAccount[account->second.id] = settings.value(QLatin1String("workflow_runs")).toArray();
    }
}

// Where a run's report goes: an employee's chat, or a team's chat with the employee who
// delivers it speaking there.
struct RunDelivery {
    std::string agentId;
    std::optional<QString> teamSlug;
};

// The chat a run delivers into, from its start's body, with the state's mutex held; the
// 404 already written when the delivery employee is not the account's.
std::optional<RunDelivery> deliveryOf(StandInState& state, const std::string& accountId, const QString& workerId,
                                      const httplib::Request& req, httplib::Response& res)
{
    const std::optional<QJsonObject> body = StandInHttp::body(req);
    const QString named = body ? str(*body, "delivery_agent_id") : QString();
    if (named.isEmpty())
        return RunDelivery{workerId.toStdString(), std::nullopt};
    const QJsonObject* employee = state.agentOf(accountId, named.toStdString());
    if (!employee) {
        StandInHttp::error(res, 404, "Delivery agent not found");
        return std::nullopt;
    }
    const QString group = str(*employee, "agent_group");
    const QString slug = StandInHttp::teamSlugOf(group);
    if (!group.trimmed().isEmpty() && teamChatRefLocked(state, accountId, slug))
        return RunDelivery{named.toStdString(), slug};
    return RunDelivery{named.toStdString(), std::nullopt};
}

// A run reports into the chat it delivers to, as the service's runs do, a moment after it
// started: the step it took, its result, and the turn's spend, which ends the turn the chat
// waits on.
void reportRun(StandInState& state, const httplib::Request& req, const RunDelivery& delivery)
{
    httplib::Response ignored;
    const std::optional<StandInChatRef> chat = delivery.teamSlug
                                                   ? teamChatRef(state, req, ignored, *delivery.teamSlug)
                                                   : employeeChatRef(state, req, ignored, delivery.agentId);
    if (!chat)
        return;
    state.chatStore()->reportRun(*chat, chat->isTeam() ? QString::fromStdString(delivery.agentId) : QString());
}

// Cancels a seeded run that has not ended; a finished one is 409, an unknown one 404.
void cancelSeeded(QJsonArray& seeded, const QString& runId, const QDateTime& now, httplib::Response& res)
{
    for (qsizetype i = 0; i < seeded.size(); ++i) {
        QJsonObject run = seeded.at(i).toObject();
        if (str(run, "id") != runId)
            continue;
        const QString status = str(run, "status");
        if (status != u"cancelled" && !stoppable(status))
            return StandInHttp::error(res, 409, "The run has already finished.");
        if (status != u"cancelled") {
            run.insert(QStringLiteral("status"), QStringLiteral("cancelled"));
            run.insert(QStringLiteral("finished_at"), now.toString(Qt::ISODate));
            seeded.replace(i, run);
        }
        QJsonObject reply;
        reply.insert(QStringLiteral("ok"), true);
        reply.insert(QStringLiteral("status"), QStringLiteral("cancelled"));
        return StandInHttp::json(res, 200, reply);
    }
    StandInHttp::error(res, 404, "Run not found");
}

} // namespace

void installSidebarRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    auto runsPtr = std::make_shared<StandInRuns>();
    seedRuns(*statePtr, *runsPtr);

    // --- Worker runs ------------------------------------------------------------------------

    server.route("POST", "/api/v2/custom-agents/[^/]+/run",
                 [statePtr, runsPtr](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     const QString agentId =
                         QString::fromStdString(StandInHttp::capture(req, "/api/v2/custom-agents/([^/]+)/run"));
                     std::unique_lock lock(state.mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
                     if (!account)
                         return;
                     const QJsonObject* agent = state.agentOf(account->id, agentId.toStdString());
                     if (!agent)
                         return StandInHttp::error(res, 404, "Agent not found");
                     if (str(*agent, "agent_type") != QLatin1String("worker"))
                         return StandInHttp::error(res, 400, "Only workers have a workflow to run.");
                     if (str(*agent, "status") != QLatin1String("active"))
                         return StandInHttp::error(res, 409, "Activate the worker before running it.");
                     const std::optional<RunDelivery> delivery = deliveryOf(state, account->id, agentId, req, res);
                     if (!delivery)
                         return;
                     StandInRun run{QUuid::createUuid().toString(QUuid::WithoutBraces), agentId,
                                    QDateTime::currentDateTimeUtc()};
                     runsPtr->byAccount[account->id].push_back(run);
                     QJsonObject reply;
                     reply.insert(QStringLiteral("ok"), true);
                     reply.insert(QStringLiteral("run_id"), run.id);
                     StandInHttp::json(res, 202, reply);
                     lock.unlock(); // the chat takes the state's lock itself
                     reportRun(state, req, *delivery);
                 });

    server.route("GET", "/api/v2/workflow-runs", [statePtr, runsPtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        std::lock_guard lock(state.mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
        if (!account)
            return;
        const QString agentId =
            req.has_param("agent_id") ? QString::fromStdString(req.get_param_value("agent_id")) : QString();
        int limit = 50;
        if (req.has_param("limit")) {
            bool ok = false;
            const int asked = QString::fromStdString(req.get_param_value("limit")).toInt(&ok);
            if (!ok || asked < 1)
                return StandInHttp::error(res, 400, "limit must be a positive whole number.");
            limit = std::min(asked, 200);
        }
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QJsonArray runs;
        const auto& all = runsPtr->byAccount[account->id];
        for (auto it = all.rbegin(); it != all.rend() && runs.size() < limit; ++it) {
            if (!agentId.isEmpty() && it->agentId != agentId)
                continue;
            const bool finished = it->startedAt.secsTo(now) >= runSeconds;
            QJsonObject run;
            run.insert(QStringLiteral("id"), it->id);
            run.insert(QStringLiteral("custom_agent_id"), it->agentId);
            const QString status = it->cancelledAt ? QStringLiteral("cancelled")
                                   : finished      ? QStringLiteral("success")
                                                   : QStringLiteral("running");
            run.insert(QStringLiteral("status"), status);
            run.insert(QStringLiteral("started_at"), it->startedAt.toString(Qt::ISODate));
            if (it->cancelledAt)
                run.insert(QStringLiteral("finished_at"), it->cancelledAt->toString(Qt::ISODate));
            else if (finished)
                run.insert(QStringLiteral("finished_at"), it->startedAt.addSecs(runSeconds).toString(Qt::ISODate));
            runs.append(run);
        }
        for (const QJsonValue& seeded : runsPtr->seededByAccount[account->id]) {
            if (runs.size() >= limit)
                break;
            if (agentId.isEmpty() || str(seeded.toObject(), "custom_agent_id") == agentId)
                runs.append(seeded);
        }
        QJsonObject reply;
        reply.insert(QStringLiteral("runs"), runs);
        StandInHttp::json(res, 200, reply);
    });

    server.route("POST", "/api/v2/workflow-runs/[^/]+/cancel",
                 [statePtr, runsPtr](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     const QString runId =
                         QString::fromStdString(StandInHttp::capture(req, "/api/v2/workflow-runs/([^/]+)/cancel"));
                     std::lock_guard lock(state.mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
                     if (!account)
                         return;
                     auto& all = runsPtr->byAccount[account->id];
                     const auto run = std::find_if(all.begin(), all.end(), [&](const StandInRun& r) { return r.id == runId; });
                     const QDateTime now = QDateTime::currentDateTimeUtc();
                     if (run == all.end())
                         return cancelSeeded(runsPtr->seededByAccount[account->id], runId, now, res);
                     if (!run->cancelledAt && run->startedAt.secsTo(now) >= runSeconds)
                         return StandInHttp::error(res, 409, "The run has already finished.");
                     if (!run->cancelledAt)
                         run->cancelledAt = now;
                     QJsonObject reply;
                     reply.insert(QStringLiteral("ok"), true);
                     reply.insert(QStringLiteral("status"), QStringLiteral("cancelled"));
                     StandInHttp::json(res, 200, reply);
                 });
}
