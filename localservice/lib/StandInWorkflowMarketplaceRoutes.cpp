// The workflow marketplace of the stand-in service: its pages (three workflows a page,
// the cursor being the index of the next one) and adding a workflow to the signed-in
// account as a private copy, a new active worker with the workflow's steps. The
// catalogue comes from the seed's "workflowMarketplace"; "owner" names the account
// whose own workflow it is.

#include "LocalServer.h"
#include "StandInRoutes.h"
#include "StandInState.h"

#include <QJsonArray>
#include <QUuid>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr qsizetype pageSize = 3;

// Per account: workflow id → the employee made from it. Guarded by the state's mutex.
struct StandInInstalls {
    std::map<std::string, std::map<QString, QString>> byAccount;
    std::map<QString, qint64> extraInstalls; // workflow id → installs made here
};

QJsonObject itemFor(const QJsonObject& workflow, const std::string& accountId, const StandInInstalls& installs)
{
    const QString id = workflow.value(u"id").toString();
    QJsonObject item = workflow;
    item.remove(QStringLiteral("owner"));
    item.remove(QStringLiteral("playbook"));
    item.insert(QStringLiteral("owned"), workflow.value(u"owner").toString().toStdString() == accountId);
    const auto account = installs.byAccount.find(accountId);
    if (account != installs.byAccount.end()) {
        const auto installed = account->second.find(id);
        if (installed != account->second.end())
            item.insert(QStringLiteral("installed_agent_id"), installed->second);
    }
    const auto extra = installs.extraInstalls.find(id);
    const qint64 added = extra == installs.extraInstalls.end() ? 0 : extra->second;
    item.insert(QStringLiteral("installs_count"), workflow.value(u"installs_count").toInteger() + added);
    item.insert(QStringLiteral("playbook_steps_count"), workflow.value(u"playbook").toArray().size());
    return item;
}

} // namespace

void installWorkflowMarketplaceRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    auto installsPtr = std::make_shared<StandInInstalls>();

    server.route("GET", "/api/v2/workflow-marketplace",
                 [statePtr, installsPtr](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     std::lock_guard lock(state.mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
                     if (!account)
                         return;
                     const QJsonArray catalogue = state.seed.value(u"workflowMarketplace").toArray();
                     qsizetype start = 0;
                     if (req.has_param("cursor")) {
                         bool ok = false;
                         start = QString::fromStdString(req.get_param_value("cursor")).toLongLong(&ok);
                         if (!ok || start < 0 || start > catalogue.size())
                             return StandInHttp::error(res, 400, "Unknown cursor");
                     }
                     QJsonArray workflows;
                     for (qsizetype i = start; i < std::min(start + pageSize, catalogue.size()); ++i)
                         workflows.append(itemFor(catalogue.at(i).toObject(), account->id, *installsPtr));
                     QJsonObject reply;
                     reply.insert(QStringLiteral("workflows"), workflows);
                     if (start + pageSize < catalogue.size())
                         reply.insert(QStringLiteral("next_cursor"), QString::number(start + pageSize));
                     StandInHttp::json(res, 200, reply);
                 });

    server.route("POST", "/api/v2/workflow-marketplace/[^/]+/install",
                 [statePtr, installsPtr](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     const QString id = QString::fromStdString(
                         StandInHttp::capture(req, "/api/v2/workflow-marketplace/([^/]+)/install"));
                     std::lock_guard lock(state.mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
                     if (!account)
                         return;
                     QJsonObject workflow;
                     for (const auto& value : state.seed.value(u"workflowMarketplace").toArray())
                         if (value.toObject().value(u"id").toString() == id)
                             workflow = value.toObject();
                     if (workflow.isEmpty())
                         return StandInHttp::error(res, 404, "Workflow not found");
                     if (workflow.value(u"owner").toString().toStdString() == account->id)
                         return StandInHttp::error(res, 409, "This workflow is already yours.");
                     auto& installed = installsPtr->byAccount[account->id];
                     if (installed.count(id))
                         return StandInHttp::error(res, 409, "This workflow is already in your workers.");
                     QJsonObject agent;
                     agent.insert(QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces));
                     agent.insert(QStringLiteral("name"), workflow.value(u"name"));
                     agent.insert(QStringLiteral("description"), workflow.value(u"description"));
                     agent.insert(QStringLiteral("agent_type"), QStringLiteral("worker"));
                     agent.insert(QStringLiteral("status"), QStringLiteral("active"));
                     agent.insert(QStringLiteral("playbook"), workflow.value(u"playbook"));
                     agent.insert(QStringLiteral("chat_empty"), true);
                     state.directory[account->id].agents.push_back(agent);
                     installed[id] = agent.value(u"id").toString();
                     installsPtr->extraInstalls[id] += 1;
                     QJsonObject reply;
                     reply.insert(QStringLiteral("agent"), agent);
                     StandInHttp::json(res, 200, reply);
                 });
}
