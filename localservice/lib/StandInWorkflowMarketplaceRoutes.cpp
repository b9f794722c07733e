// The workflow marketplace of the stand-in service: its pages (three workflows a page,
// the cursor being the index of the next one), adding a workflow to the signed-in
// account as a private copy (a new active worker with the workflow's steps that names the
// workflow it came from), and whether one of the owner's own workers is offered there.
// The catalogue comes from the seed's "workflowMarketplace"; "owner" names the account
// whose own workflow it is and "source_agent_id" the worker it offers, which leaves the
// pages while that worker is withdrawn. A worker its owner publishes joins the pages after
// the catalogue, under the worker's own id.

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

// The page loop and the next_cursor test must use the same size, or pages would overlap or skip
// workflows.
constexpr qsizetype pageSize = 3;

// Installs made here, by workflow id. Guarded by the state's mutex.
struct StandInInstalls {
    // These are counted on top of a workflow's own installs_count, so the seed stays unchanged and
    // the extra count lasts only as long as the routes.
    std::map<QString, qint64> extraInstalls;
};

// The account's worker copied from this workflow, if it has one.
const QJsonObject* installedCopy(const StandInDirectory& dir, const QString& workflowId)
{
    // An agent that was not copied from a workflow has no such field and reads as an empty string.
    // Workflow ids must therefore not be empty, or the first such agent would pass for a copy.
    for (const auto& agent : dir.agents)
        if (agent.value(u"workflow_marketplace_source_id").toString() == workflowId)
            return &agent;
    return nullptr;
}

// The worker an account owns under this id, or none.
QJsonObject* ownWorker(StandInState& state, const std::string& accountId, const QString& id)
{
    // The pointer is writable because the PATCH route changes the worker through it. It holds only
    // under the state's mutex and until the account's list changes. An account without a directory
    // entry gets an empty one by being looked up.
    for (auto& agent : state.directory[accountId].agents)
        if (agent.value(u"id").toString() == id)
            return &agent;
    return nullptr;
}

bool published(const QJsonObject& agent)
{
    // A worker that has never been offered lacks the field and counts as not published.
    return agent.value(u"workflow_marketplace_enabled").toBool();
}

// The pages' workflows: the catalogue without the ones whose worker was withdrawn, then the
// workers published since, with their steps and their owner.
QJsonArray listedWorkflows(StandInState& state)
{
    // The order matters, since a cursor is an index into this list: catalogue entries keep the
    // seed's order and published workers follow them. The list is built anew for each request, so
    // a change to a worker shows at once.
    QJsonArray listed;
    std::set<QString> offered;
    for (const auto& value : state.seed.value(u"workflowMarketplace").toArray()) {
        const QJsonObject workflow = value.toObject();
        const QString source = workflow.value(u"source_agent_id").toString();
        if (!source.isEmpty()) {
            const QJsonObject* agent = ownWorker(state, workflow.value(u"owner").toString().toStdString(), source);
            // Only a worker that exists and is not published hides its entry. If the owner has no
            // worker under that id, the entry stays listed.
            if (agent && !published(*agent))
                continue;
            // The worker behind a listed entry is remembered here. Without this, a published
            // source worker would appear twice, once from the catalogue and once from the loop
            // below.
            offered.insert(source);
        }
        listed.append(workflow);
    }
    for (const auto& [accountId, dir] : state.directory) {
        const StandInAccount* owner = state.accountById(accountId);
        for (const auto& agent : dir.agents) {
            const QString id = agent.value(u"id").toString();
            // The set holds worker ids, so a worker that already stands behind a catalogue entry
            // is passed over and keeps its catalogue id.
            if (!published(agent) || offered.count(id))
                continue;
            QJsonObject workflow;
            workflow.insert(QStringLiteral("id"), id);
            workflow.insert(QStringLiteral("name"), agent.value(u"name"));
            if (agent.value(u"description").isString())
                workflow.insert(QStringLiteral("description"), agent.value(u"description"));
            if (agent.value(u"role").isString())
                workflow.insert(QStringLiteral("role"), agent.value(u"role"));
            // The directory may hold an id for which no account is found. The workflow is then
            // listed without its creator's name.
            if (owner)
                workflow.insert(QStringLiteral("creator_full_name"), owner->user.value(u"full_name"));
            // The owner and the playbook are for the code here: the install route compares the one
            // and copies the other, and itemFor removes both before a page is sent.
            workflow.insert(QStringLiteral("owner"), QString::fromStdString(accountId));
            workflow.insert(QStringLiteral("tools_count"), agent.value(u"tools").toArray().size());
            // A published worker starts from zero, and itemFor adds the installs made since.
            workflow.insert(QStringLiteral("installs_count"), 0);
            workflow.insert(QStringLiteral("playbook"), agent.value(u"playbook"));
            listed.append(workflow);
        }
    }
    return listed;
}

// Turns a listed workflow into what one account sees. It works on a copy, from which it removes
// the owner, the steps and the source worker, and then adds values derived from them. Those are
// read from the untouched workflow, because the copy no longer has them. The caller must hold the
// state's mutex.
QJsonObject itemFor(const QJsonObject& workflow, const std::string& accountId, StandInState& state,
                    const StandInInstalls& installs)
{
    const QString id = workflow.value(u"id").toString();
    QJsonObject item = workflow;
    item.remove(QStringLiteral("owner"));
    item.remove(QStringLiteral("playbook"));
    item.remove(QStringLiteral("source_agent_id"));
    // A workflow without an owner reads as an empty string here, so it does not count as the
    // account's own.
    item.insert(QStringLiteral("owned"), workflow.value(u"owner").toString().toStdString() == accountId);
    // The key is present only when the account has a copy, so a client must test for it rather
    // than expect an empty value.
    if (const QJsonObject* copy = installedCopy(state.directory[accountId], id))
        item.insert(QStringLiteral("installed_agent_id"), copy->value(u"id"));
    // A plain find keeps reading a page from adding empty counts to the map. A workflow listed
    // with 120 installs that was added twice here shows 122.
    const auto extra = installs.extraInstalls.find(id);
    const qint64 added = extra == installs.extraInstalls.end() ? 0 : extra->second;
    item.insert(QStringLiteral("installs_count"), workflow.value(u"installs_count").toInteger() + added);
    item.insert(QStringLiteral("playbook_steps_count"), workflow.value(u"playbook").toArray().size());
    return item;
}

} // namespace

void installWorkflowMarketplaceRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    // The list and install handlers share this one object, so an install shows in the next page
    // that is read.
    auto installsPtr = std::make_shared<StandInInstalls>();

    server.route("GET", "/api/v2/workflow-marketplace",
                 [statePtr, installsPtr](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     std::lock_guard lock(state.mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
                     if (!account)
                         return;
                     const QJsonArray catalogue = listedWorkflows(state);
                     qsizetype start = 0;
                     if (req.has_param("cursor")) {
                         bool ok = false;
                         // Text that is not a whole number clears `ok`. A cursor equal to the
                         // list's size is accepted and gives an empty page, while anything beyond
                         // it is refused, so the loop below starts inside the list or at its end.
                         start = QString::fromStdString(req.get_param_value("cursor")).toLongLong(&ok);
                         if (!ok || start < 0 || start > catalogue.size())
                             return StandInHttp::error(res, 400, "Unknown cursor");
                     }
                     QJsonArray workflows;
                     // With 7 workflows, start 0 gives indexes 0 to 2 and start 6 gives index 6
                     // alone.
                     for (qsizetype i = start; i < std::min(start + pageSize, catalogue.size()); ++i)
                         workflows.append(itemFor(catalogue.at(i).toObject(), account->id, state, *installsPtr));
                     QJsonObject reply;
                     reply.insert(QStringLiteral("workflows"), workflows);
                     // The strict comparison avoids sending a client to an empty last page: with 6
                     // workflows, start 3 leaves out the cursor because 3 + 3 is not below 6.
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
                     // The search goes through the listed workflows and not the raw seed, so one
                     // whose worker was withdrawn is not found and gets the 404. The loop does not
                     // stop at a match, so if two share an id the later one is used.
                     for (const auto& value : listedWorkflows(state))
                         if (value.toObject().value(u"id").toString() == id)
                             workflow = value.toObject();
                     if (workflow.isEmpty())
                         return StandInHttp::error(res, 404, "Workflow not found");
                     if (workflow.value(u"owner").toString().toStdString() == account->id)
                         return StandInHttp::error(res, 409, "This workflow is already yours.");
                     // An account can have one copy of a workflow at a time, and the copy is
                     // recognised by the source id stored below.
                     if (installedCopy(state.directory[account->id], id))
                         return StandInHttp::error(res, 409, "This workflow is already in your workers.");
                     // The fields are chosen one by one, so the workflow's owner and counts do not
                     // reach the copy. A missing description adds no key, since inserting an
                     // undefined value leaves the key out. No trigger is set either, so the deploy
                     // route treats the new worker as manual.
                     QJsonObject agent;
                     // The copy gets an id of its own, because the workflow's id may be that of
                     // the owner's worker.
                     agent.insert(QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces));
                     agent.insert(QStringLiteral("name"), workflow.value(u"name"));
                     agent.insert(QStringLiteral("description"), workflow.value(u"description"));
                     agent.insert(QStringLiteral("agent_type"), QStringLiteral("worker"));
                     agent.insert(QStringLiteral("status"), QStringLiteral("active"));
                     agent.insert(QStringLiteral("playbook"), workflow.value(u"playbook"));
                     // This link is what installedCopy looks for, and it also stops the copy from
                     // being offered in its turn.
                     agent.insert(QStringLiteral("workflow_marketplace_source_id"), id);
                     agent.insert(QStringLiteral("chat_empty"), true);
                     // Growing the list can move its elements, so a pointer from installedCopy or
                     // ownWorker must not be kept across this line. The reply uses the local
                     // object instead.
                     state.directory[account->id].agents.push_back(agent);
                     installsPtr->extraInstalls[id] += 1;
                     QJsonObject reply;
                     reply.insert(QStringLiteral("agent"), agent);
                     StandInHttp::json(res, 200, reply);
                 });

    // Whether one of the owner's workers is offered: {"available": bool}. A copy installed
    // from the marketplace, or cloned from another worker, may not be offered (403).
    server.route("PATCH", "/api/v2/custom-agents/[^/]+/workflow-marketplace",
                 [statePtr](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     const QString id = QString::fromStdString(
                         StandInHttp::capture(req, "/api/v2/custom-agents/([^/]+)/workflow-marketplace"));
                     const auto body = StandInHttp::body(req);
                     std::lock_guard lock(state.mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
                     if (!account)
                         return;
                     QJsonObject* agent = ownWorker(state, account->id, id);
                     if (!agent)
                         return StandInHttp::error(res, 404, "Agent not found");
                     // Only a real JSON boolean will do: the string "true" or the number 1 is
                     // refused. The worker is looked up first, so an unknown id gets 404 even when
                     // the body is bad.
                     if (!body || !body->value(u"available").isBool())
                         return StandInHttp::error(res, 400, "available must be true or false.");
                     if (agent->value(u"agent_type").toString() != QLatin1String("worker"))
                         return StandInHttp::error(res, 400, "Only workers can be offered on the marketplace.");
                     const bool available = body->value(u"available").toBool();
                     // Only offering is refused to a copy. Withdrawing passes for any worker, so
                     // sending false is accepted even for one that was never offered.
                     if (available
                         && (agent->value(u"workflow_marketplace_source_id").isString()
                             || agent->value(u"cloned_from_agent_id").isString()))
                         return StandInHttp::error(res, 403, "A workflow added from the marketplace cannot be "
                                                             "published again.");
                     // The write goes straight into the directory, and the next listing follows
                     // it. A worker behind a catalogue entry takes that entry off the pages with
                     // false and brings it back to its old place with true, while any other worker
                     // joins or leaves the part after the catalogue.
                     agent->insert(QStringLiteral("workflow_marketplace_enabled"), available);
                     QJsonObject reply;
                     reply.insert(QStringLiteral("ok"), true);
                     reply.insert(QStringLiteral("available"), available);
                     StandInHttp::json(res, 200, reply);
                 });
}
