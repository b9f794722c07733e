// The sidebar's route group of the stand-in service: a team's membership (adding a
// generated teammate, removing a member) and a worker's runs (starting one, listing
// them).
//
// A team is the account's employees whose group label gives its slug. A generated
// teammate is named after the first words of its brief, a hyphen and the team's slug.
// A started run counts as running for `runSeconds` and as "success" afterwards.

#include "LocalServer.h"
#include "StandInRoutes.h"
#include "StandInState.h"

#include <QDateTime>
#include <QJsonArray>
#include <QUuid>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr qint64 runSeconds = 12;

struct StandInRun {
    QString id;
    QString agentId;
    QDateTime startedAt;
};

// Runs per account id, guarded by the state's mutex.
struct StandInRuns {
    std::map<std::string, std::vector<StandInRun>> byAccount;
};

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

bool inTeam(const QJsonObject& agent, const QString& slug)
{
    const QString group = str(agent, "agent_group");
    return !group.trimmed().isEmpty() && StandInHttp::slugOf(group) == slug;
}

// The group label of the team with that slug; empty when the account has no such team.
QString teamLabel(const StandInDirectory& dir, const QString& slug)
{
    for (const QJsonObject& a : dir.agents)
        if (inTeam(a, slug))
            return str(a, "agent_group");
    return {};
}

// "lead-writer" from "Lead writer for the blog …": the first two words of the brief.
QString handleFromBrief(const QString& brief, const StandInDirectory& dir, const QString& teamSlug)
{
    const QStringList words = brief.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 2);
    QString handle = StandInHttp::slugOf(words.join(QLatin1Char(' ')));
    if (handle.isEmpty())
        handle = QStringLiteral("teammate");
    QString candidate = handle;
    for (int n = 2;; ++n) {
        const QString name = candidate + QLatin1Char('-') + teamSlug;
        const bool taken = std::any_of(dir.agents.cbegin(), dir.agents.cend(),
                                       [&name](const QJsonObject& a) { return str(a, "name") == name; });
        if (!taken)
            return candidate;
        candidate = handle + QLatin1Char('-') + QString::number(n);
    }
}

} // namespace

void installSidebarRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    auto runsPtr = std::make_shared<StandInRuns>();

    // --- Team membership --------------------------------------------------------------------

    server.route("POST", "/api/v2/teams/[^/]+/members", [statePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        const QString slug = QString::fromStdString(StandInHttp::capture(req, "/api/v2/teams/([^/]+)/members"));
        const auto body = StandInHttp::body(req);
        std::lock_guard lock(state.mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
        if (!account)
            return;
        StandInDirectory& dir = state.directory[account->id];
        const QString label = teamLabel(dir, slug);
        if (label.isEmpty())
            return StandInHttp::error(res, 404, "Team not found");
        const QString brief = body ? str(*body, "brief").trimmed() : QString();
        if (brief.isEmpty())
            return StandInHttp::error(res, 400, "Describe the teammate first.");
        const QString handle = handleFromBrief(brief, dir, slug);
        QJsonObject agent;
        agent.insert(QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces));
        agent.insert(QStringLiteral("name"), handle + QLatin1Char('-') + slug);
        agent.insert(QStringLiteral("description"), brief);
        agent.insert(QStringLiteral("agent_type"), QStringLiteral("employee"));
        agent.insert(QStringLiteral("status"), QStringLiteral("active"));
        agent.insert(QStringLiteral("agent_group"), label);
        agent.insert(QStringLiteral("tools"), QJsonArray{});
        dir.agents.push_back(agent);

        QJsonObject member;
        member.insert(QStringLiteral("id"), agent.value(QLatin1String("id")));
        member.insert(QStringLiteral("handle"), handle);
        member.insert(QStringLiteral("name"), agent.value(QLatin1String("name")));
        member.insert(QStringLiteral("role"), brief);
        member.insert(QStringLiteral("status"), QStringLiteral("active"));
        QJsonObject reply;
        reply.insert(QStringLiteral("ok"), true);
        reply.insert(QStringLiteral("member"), member);
        StandInHttp::json(res, 201, reply);
    });

    server.route("PATCH", "/api/v2/teams/[^/]+/members/[^/]+",
                 [statePtr](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     const QString slug =
                         QString::fromStdString(StandInHttp::capture(req, "/api/v2/teams/([^/]+)/members/[^/]+"));
                     const QString agentId =
                         QString::fromStdString(StandInHttp::capture(req, "/api/v2/teams/[^/]+/members/([^/]+)"));
                     const auto body = StandInHttp::body(req);
                     std::lock_guard lock(state.mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
                     if (!account)
                         return;
                     StandInDirectory& dir = state.directory[account->id];
                     if (teamLabel(dir, slug).isEmpty())
                         return StandInHttp::error(res, 404, "Team not found");
                     const auto agent = std::find_if(dir.agents.begin(), dir.agents.end(), [&](const QJsonObject& a) {
                         return str(a, "id") == agentId && inTeam(a, slug);
                     });
                     if (agent == dir.agents.end())
                         return StandInHttp::error(res, 404, "Member not found");
                     const QString action = body ? str(*body, "action") : QString();
                     if (action != QLatin1String("remove"))
                         return StandInHttp::error(res, 400, "Unknown action.");
                     if (agent->value(QLatin1String("is_orchestrator")).toBool())
                         return StandInHttp::error(res, 409, "The team lead can't leave the team.");
                     agent->remove(QStringLiteral("agent_group"));
                     StandInHttp::ok(res);
                 });

    // --- Worker runs ------------------------------------------------------------------------

    server.route("POST", "/api/v2/custom-agents/[^/]+/run",
                 [statePtr, runsPtr](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     const QString agentId =
                         QString::fromStdString(StandInHttp::capture(req, "/api/v2/custom-agents/([^/]+)/run"));
                     std::lock_guard lock(state.mutex);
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
                     StandInRun run{QUuid::createUuid().toString(QUuid::WithoutBraces), agentId,
                                    QDateTime::currentDateTimeUtc()};
                     runsPtr->byAccount[account->id].push_back(run);
                     QJsonObject reply;
                     reply.insert(QStringLiteral("ok"), true);
                     reply.insert(QStringLiteral("run_id"), run.id);
                     StandInHttp::json(res, 202, reply);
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
            run.insert(QStringLiteral("status"), finished ? QStringLiteral("success") : QStringLiteral("running"));
            run.insert(QStringLiteral("started_at"), it->startedAt.toString(Qt::ISODate));
            if (finished)
                run.insert(QStringLiteral("finished_at"), it->startedAt.addSecs(runSeconds).toString(Qt::ISODate));
            runs.append(run);
        }
        QJsonObject reply;
        reply.insert(QStringLiteral("runs"), runs);
        StandInHttp::json(res, 200, reply);
    });
}
