// The storefront of ready-made employees of the stand-in service:
//
//   GET  /api/v2/marketplace?summary=1          {"agents": [{"id", "name", "service"?,
//                                               "installs_count"?}]}, every listed employee in
//                                               the seed's order
//   GET  /api/v2/marketplace?ids=a,b            {"agents": [...]}: the full records of the
//                                               known ones, in the asked order; unknown ids
//                                               are left out. "summary" and "ids" together,
//                                               or neither, or an empty list: 400
//   GET  /api/v2/marketplace/<id>               {"agent": {...}}: the record with its
//                                               playbook ({"steps": [...]}), tools,
//                                               constraints and knowledge sources; 404,
//                                               and 500 for a record seeded to fail
//   POST /api/v2/custom-agents/<id>/clone       {"trigger_type": "manual", "intent": "hire",
//                                               "team_slug"?, "project_slug"?}: a copy of
//                                               the employee joins the account (and the team
//                                               or the project); 201 with the new employee.
//                                               A record seeded to refuse is 422 with its
//                                               message. Another body is 400, an unknown employee,
//                                               team or project 404, and a second hire of
//                                               one employee 409 {"code": "already_hired",
//                                               "existing_agent_id"} naming the first copy
//   GET  /svc-<name>.svg                        the logos of the service's own desks
//   GET  /brand-icons/<icon>/<RRGGBB>           a brand icon: a disc of that colour with the
//                                               icon's initial
//
// Everything but the logos needs a session (401). The employees come from the seed's
// "marketplace" ({"agents": [...]}) or, when it has none, from
// localservice/seed-marketplace.json; the ones whose names give the configured ready slugs
// (StorefrontConfiguration) are the built-in ready employees.

#include "LocalServer.h"
#include "StandInRoutes.h"
#include "StandInState.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

#include <cctype>
#include <map>
#include <memory>
#include <string>

namespace {

// What only the detail reply sends of an employee.
const char* const detailOnlyKeys[] = {"playbook", "tools", "constraints", "knowledge_urls"};
// The seed's own member of a record: how the stand-in misbehaves for it; never sent.
//   "detail_fails": true        its details answer 500
//   "clone_refusal": "<text>"   its hire answers 422 with that message
//   "goal_refusal": "<text>"    the first goal of its hired copy answers 503 with that message
const QLatin1String standInKey("standin");

struct StandInStorefront {
    QJsonArray agents; // the seed's records, in order
    // Per account: storefront employee id → the id of its copy. Guarded by the state's mutex.
    std::map<std::string, std::map<QString, QString>> hired;
};

QJsonArray seededAgents(const QJsonObject& seed)
{
    if (seed.value(u"marketplace").isObject())
        return seed.value(u"marketplace").toObject().value(u"agents").toArray();
    QFile file(QStringLiteral(ORVANE_SOURCE_DIR "/localservice/seed-marketplace.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(u"agents").toArray();
}

QJsonObject listed(QJsonObject agent)
{
    for (const char* key : detailOnlyKeys)
        agent.remove(QLatin1String(key));
    agent.remove(standInKey);
    return agent;
}

QJsonObject summaryOf(const QJsonObject& agent)
{
    QJsonObject out;
    out.insert(QStringLiteral("id"), agent.value(u"id"));
    out.insert(QStringLiteral("name"), agent.value(u"name"));
    const QJsonValue service = agent.value(u"capabilities").toObject().value(u"service");
    if (service.isString())
        out.insert(QStringLiteral("service"), service);
    if (agent.contains(u"installs_count"))
        out.insert(QStringLiteral("installs_count"), agent.value(u"installs_count"));
    return out;
}

std::optional<QJsonObject> agentById(const QJsonArray& agents, const QString& id)
{
    for (const auto& value : agents)
        if (value.toObject().value(u"id").toString() == id)
            return value.toObject();
    return std::nullopt;
}

// The group label of the account's team with that slug; empty when it has none.
QString teamLabel(const StandInDirectory& directory, const QString& slug)
{
    for (const QJsonObject& agent : directory.agents) {
        const QString group = agent.value(u"agent_group").toString();
        if (!group.trimmed().isEmpty() && StandInHttp::teamSlugOf(group) == slug)
            return group;
    }
    return {};
}

// A slug member of the hire: absent, or a text that is not empty.
bool validSlug(const QJsonObject& body, const char* key)
{
    const QJsonValue value = body.value(QLatin1String(key));
    return value.isUndefined() || (value.isString() && !value.toString().isEmpty());
}

std::string svg(const std::string& colour, const std::string& initial)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
           "<circle cx=\"32\" cy=\"32\" r=\"32\" fill=\"#" + colour + "\"/>"
           "<text x=\"32\" y=\"43\" font-family=\"Inter, sans-serif\" font-size=\"30\" font-weight=\"700\" "
           "fill=\"#FFFFFF\" text-anchor=\"middle\">" + initial + "</text></svg>";
}

} // namespace

void installMarketplaceRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    auto storePtr = std::make_shared<StandInStorefront>();
    storePtr->agents = seededAgents(statePtr->seed);

    server.route("GET", "/api/v2/marketplace", [statePtr, storePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        std::lock_guard lock(state.mutex);
        if (!StandInHttp::signedInAccount(state, req, res))
            return;
        const bool summary = req.has_param("summary");
        const bool ids = req.has_param("ids");
        if (summary == ids)
            return StandInHttp::error(res, 400, "Ask for either summary=1 or ids.");
        QJsonArray agents;
        if (summary) {
            if (req.get_param_value("summary") != "1")
                return StandInHttp::error(res, 400, "summary must be 1.");
            for (const auto& value : storePtr->agents)
                agents.append(summaryOf(value.toObject()));
        } else {
            const QString list = QString::fromStdString(req.get_param_value("ids"));
            if (list.isEmpty())
                return StandInHttp::error(res, 400, "ids must name at least one employee.");
            for (const QString& id : list.split(u','))
                if (const auto agent = agentById(storePtr->agents, id))
                    agents.append(listed(*agent));
        }
        QJsonObject reply;
        reply.insert(QStringLiteral("agents"), agents);
        StandInHttp::json(res, 200, reply);
    });

    server.route("GET", "/api/v2/marketplace/[^/]+", [statePtr, storePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        const QString id = QString::fromStdString(StandInHttp::capture(req, "/api/v2/marketplace/([^/]+)"));
        std::lock_guard lock(state.mutex);
        if (!StandInHttp::signedInAccount(state, req, res))
            return;
        auto agent = agentById(storePtr->agents, id);
        if (!agent)
            return StandInHttp::error(res, 404, "Employee not found");
        if (agent->value(standInKey).toObject().value(u"detail_fails").toBool())
            return StandInHttp::error(res, 500, "The hiring details are being rebuilt.");
        agent->remove(standInKey);
        QJsonObject reply;
        reply.insert(QStringLiteral("agent"), *agent);
        StandInHttp::json(res, 200, reply);
    });

    server.route("POST", "/api/v2/custom-agents/[^/]+/clone",
                 [statePtr, storePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        const QString id = QString::fromStdString(StandInHttp::capture(req, "/api/v2/custom-agents/([^/]+)/clone"));
        const auto body = StandInHttp::body(req);
        std::lock_guard lock(state.mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
        if (!account)
            return;
        if (!body)
            return StandInHttp::error(res, 400, "Expected a JSON object.");
        for (const QString& key : body->keys())
            if (key != u"trigger_type" && key != u"intent" && key != u"team_slug" && key != u"project_slug")
                return StandInHttp::error(res, 400, "Unknown field: " + key.toStdString());
        if (body->value(u"trigger_type") != QJsonValue(QStringLiteral("manual"))
            || body->value(u"intent") != QJsonValue(QStringLiteral("hire")))
            return StandInHttp::error(res, 400, "A hire is trigger_type \"manual\" with intent \"hire\".");
        if (!validSlug(*body, "team_slug") || !validSlug(*body, "project_slug"))
            return StandInHttp::error(res, 400, "A slug is a text that is not empty.");
        const auto worker = agentById(storePtr->agents, id);
        if (!worker)
            return StandInHttp::error(res, 404, "Employee not found");
        const QJsonObject misbehaviour = worker->value(standInKey).toObject();
        if (const QString refusal = misbehaviour.value(u"clone_refusal").toString(); !refusal.isEmpty())
            return StandInHttp::error(res, 422, refusal.toStdString());

        auto& hired = storePtr->hired[account->id];
        if (const auto earlier = hired.find(id); earlier != hired.end()) {
            QJsonObject conflict;
            conflict.insert(QStringLiteral("error"), QStringLiteral("This employee is already in your account."));
            conflict.insert(QStringLiteral("code"), QStringLiteral("already_hired"));
            conflict.insert(QStringLiteral("existing_agent_id"), earlier->second);
            return StandInHttp::json(res, 409, conflict);
        }
        StandInDirectory& directory = state.directory[account->id];
        const QString teamSlug = body->value(u"team_slug").toString();
        const QString group = teamSlug.isEmpty() ? QString() : teamLabel(directory, teamSlug);
        if (!teamSlug.isEmpty() && group.isEmpty())
            return StandInHttp::error(res, 404, "Team not found");

        QJsonObject agent;
        agent.insert(QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces));
        for (const char* key : {"name", "description", "avatar_url", "playbook", "constraints", "knowledge_urls"})
            if (worker->contains(QLatin1String(key)))
                agent.insert(QLatin1String(key), worker->value(QLatin1String(key)));
        agent.insert(QStringLiteral("agent_type"), QStringLiteral("employee"));
        agent.insert(QStringLiteral("status"), QStringLiteral("active"));
        agent.insert(QStringLiteral("trigger_type"), QStringLiteral("manual"));
        agent.insert(QStringLiteral("tools"), worker->value(u"tools").isArray() ? worker->value(u"tools") : QJsonValue(QJsonArray{}));
        agent.insert(QStringLiteral("chat_empty"), true);
        if (!group.isEmpty())
            agent.insert(QStringLiteral("agent_group"), group);

        const QString projectSlug = body->value(u"project_slug").toString();
        if (!projectSlug.isEmpty()) {
            QJsonObject member;
            member.insert(QStringLiteral("member_kind"), QStringLiteral("agent"));
            member.insert(QStringLiteral("agent_id"), agent.value(u"id"));
            if (!state.joinProject || !state.joinProject(account->id, projectSlug, member))
                return StandInHttp::error(res, 404, "Project not found");
        }
        directory.agents.push_back(agent);
        hired[id] = agent.value(u"id").toString();
        if (const QString refusal = misbehaviour.value(u"goal_refusal").toString(); !refusal.isEmpty())
            state.firstGoalRefusals[agent.value(u"id").toString()] = refusal;
        StandInHttp::json(res, 201, agent);
    });

    server.route("GET", "/svc-(webdesign|research|email|orderdesk)\\.svg",
                 [](const httplib::Request& req, httplib::Response& res) {
        static const std::map<std::string, std::pair<std::string, std::string>> desks = {
            {"webdesign", {"6A4FD0", "W"}}, {"research", {"1E9E63", "R"}},
            {"email", {"C0382B", "E"}},     {"orderdesk", {"D98A1C", "O"}},
        };
        const auto& [colour, initial] = desks.at(StandInHttp::capture(req, "/svc-([a-z]+)\\.svg"));
        res.set_header("Cache-Control", "public, max-age=86400");
        res.set_content(svg(colour, initial), "image/svg+xml");
    });

    server.route("GET", "/brand-icons/[a-z0-9]+/[0-9A-F]{6}", [](const httplib::Request& req, httplib::Response& res) {
        const std::string icon = StandInHttp::capture(req, "/brand-icons/([a-z0-9]+)/.*");
        const std::string colour = StandInHttp::capture(req, "/brand-icons/[a-z0-9]+/([0-9A-F]{6})");
        std::string initial(1, char(std::toupper(static_cast<unsigned char>(icon.front()))));
        res.set_header("Cache-Control", "public, max-age=86400");
        res.set_content(svg(colour, initial), "image/svg+xml");
    });
}
