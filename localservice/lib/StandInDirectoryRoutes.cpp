// The directory's routes: projects with participants, and the changes to one employee.

#include "StandInDirectoryRoutes.h"

#include "LocalServer.h"
#include "StandInState.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

struct StandInProject {
    QJsonObject record;  // without "members" and "members_count"
    QJsonArray members;  // as seeded: agent_id / team_slug references
};

// Projects per account id, guarded by the state's mutex.
struct StandInProjects {
    std::map<std::string, std::vector<StandInProject>> byAccount;
};
using ProjectsPtr = std::shared_ptr<StandInProjects>;

// The file next to the stand-in's sources.
QString directorySeedPath()
{
    return QStringLiteral(ORVANE_SOURCE_DIR "/localservice/seed-directory.json");
}

QJsonArray seededAccounts(const QJsonObject& seed)
{
    const QJsonArray accounts = seed.value(QLatin1String("accounts")).toArray();
    for (const auto& a : accounts)
        if (a.toObject().contains(QLatin1String("projects")))
            return accounts;
    QFile file(directorySeedPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("accounts")).toArray();
}

// A team's slug from a group label, as the app derives it: lower-cased, accents folded,
// every run of other characters than a-z and 0-9 one hyphen; "group" when nothing is left.
QString teamSlug(const QString& label)
{
    const QString slug = StandInHttp::slugOf(label);
    return slug.isEmpty() ? QStringLiteral("group") : slug;
}

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// A participant as the service lists it, resolved against the account's employees now;
// nothing when the employee it names is gone.
std::optional<QJsonObject> resolveMember(const QJsonObject& seeded, const StandInDirectory& dir)
{
    QJsonObject member;
    member.insert(QStringLiteral("id"), seeded.value(QLatin1String("id")));
    member.insert(QStringLiteral("member_kind"), seeded.value(QLatin1String("member_kind")));
    member.insert(QStringLiteral("note"), seeded.value(QLatin1String("note")).toString());
    const QString kind = str(seeded, "member_kind");
    if (kind == QLatin1String("agent")) {
        const QString id = str(seeded, "agent_id");
        const auto agent = std::find_if(dir.agents.cbegin(), dir.agents.cend(),
                                        [&id](const QJsonObject& a) { return str(a, "id") == id; });
        if (agent == dir.agents.cend())
            return std::nullopt;
        QJsonObject ref;
        ref.insert(QStringLiteral("id"), id);
        ref.insert(QStringLiteral("name"), str(*agent, "name"));
        for (const char* key : {"avatar_url", "status"})
            if (agent->value(QLatin1String(key)).isString())
                ref.insert(QLatin1String(key), agent->value(QLatin1String(key)));
        if (agent->value(QLatin1String("description")).isString())
            ref.insert(QStringLiteral("role"), agent->value(QLatin1String("description")));
        member.insert(QStringLiteral("agent"), ref);
        return member;
    }
    if (kind == QLatin1String("team")) {
        const QString slug = str(seeded, "team_slug");
        QString label;
        QJsonArray members;
        for (const QJsonObject& a : dir.agents) {
            const QString group = str(a, "agent_group");
            if (group.trimmed().isEmpty() || teamSlug(group) != slug)
                continue;
            if (label.isEmpty())
                label = group.simplified();
            if (a.value(QLatin1String("is_orchestrator")).toBool() || str(a, "status") != QLatin1String("active"))
                continue;
            QJsonObject m;
            m.insert(QStringLiteral("id"), str(a, "id"));
            m.insert(QStringLiteral("name"), str(a, "name"));
            if (a.value(QLatin1String("description")).isString())
                m.insert(QStringLiteral("role"), a.value(QLatin1String("description")));
            if (a.value(QLatin1String("avatar_url")).isString())
                m.insert(QStringLiteral("avatar_url"), a.value(QLatin1String("avatar_url")));
            members.append(m);
        }
        QJsonObject team;
        team.insert(QStringLiteral("slug"), slug);
        team.insert(QStringLiteral("label"), label.isEmpty() ? slug : label);
        team.insert(QStringLiteral("members"), members);
        member.insert(QStringLiteral("team"), team);
        if (label.isEmpty())
            member.insert(QStringLiteral("stale"), true);
        return member;
    }
    return std::nullopt;
}

QJsonArray resolvedMembers(const StandInProject& project, const StandInDirectory& dir)
{
    QJsonArray out;
    for (const auto& m : project.members)
        if (auto resolved = resolveMember(m.toObject(), dir))
            out.append(*resolved);
    return out;
}

QJsonObject projectRecord(const StandInProject& project, const StandInDirectory& dir)
{
    QJsonObject record = project.record;
    record.insert(QStringLiteral("members_count"), resolvedMembers(project, dir).size());
    return record;
}

std::vector<StandInProject>::iterator findProject(std::vector<StandInProject>& list, const std::string& slug)
{
    const QString wanted = QString::fromStdString(slug);
    return std::find_if(list.begin(), list.end(),
                        [&wanted](const StandInProject& p) { return str(p.record, "slug") == wanted; });
}

// A project the request's path names, among the signed-in account's projects.
struct RequestedProject {
    const StandInAccount* account = nullptr;
    std::vector<StandInProject>* list = nullptr;
    std::vector<StandInProject>::iterator project;
};

// Answers 401 without a session and 404 when the account has no project under `slug`,
// and gives nothing then. Call with the state's mutex held.
std::optional<RequestedProject> requestedProject(const StandInState& state, StandInProjects& projects,
                                                 const std::string& slug, const httplib::Request& req,
                                                 httplib::Response& res)
{
    const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
    if (!account)
        return std::nullopt;
    auto& list = projects.byAccount[account->id];
    const auto project = findProject(list, slug);
    if (project == list.end()) {
        StandInHttp::error(res, 404, "Project not found");
        return std::nullopt;
    }
    return RequestedProject{account, &list, project};
}

std::vector<QJsonObject>::iterator findAgent(std::vector<QJsonObject>& agents, const QString& id)
{
    return std::find_if(agents.begin(), agents.end(), [&id](const QJsonObject& a) { return str(a, "id") == id; });
}

void seedProjects(StandInState& state, StandInProjects& projects)
{
    std::lock_guard lock(state.mutex);
    for (const auto& value : seededAccounts(state.seed)) {
        const QJsonObject entry = value.toObject();
        const std::string email = StandInState::lower(str(entry, "email").toStdString());
        const auto account = state.accounts.find(email);
        if (account == state.accounts.end())
            continue;
        std::vector<StandInProject> list;
        for (const auto& p : entry.value(QLatin1String("projects")).toArray()) {
            QJsonObject record = p.toObject();
            StandInProject project;
            project.members = record.value(QLatin1String("members")).toArray();
            record.remove(QLatin1String("members"));
            record.remove(QLatin1String("members_count"));
            project.record = record;
            list.push_back(std::move(project));
        }
        projects.byAccount[account->second.id] = std::move(list);
    }
}

} // namespace

void installDirectoryRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    auto projectsPtr = std::make_shared<StandInProjects>();
    seedProjects(*statePtr, *projectsPtr);

    // --- Projects --------------------------------------------------------------------------

    server.route("GET", "/api/v2/projects", [statePtr, projectsPtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        std::lock_guard lock(state.mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
        if (!account)
            return;
        const StandInDirectory& dir = state.directory[account->id];
        QJsonArray list;
        for (const auto& project : projectsPtr->byAccount[account->id])
            list.append(projectRecord(project, dir));
        QJsonObject reply;
        reply.insert(QStringLiteral("projects"), list);
        StandInHttp::json(res, 200, reply);
    });

    server.route("GET", "/api/v2/projects/[^/]+/members",
                 [statePtr, projectsPtr](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     const std::string slug = StandInHttp::capture(req, "/api/v2/projects/([^/]+)/members");
                     std::lock_guard lock(state.mutex);
                     const auto found = requestedProject(state, *projectsPtr, slug, req, res);
                     if (!found)
                         return;
                     QJsonObject reply;
                     reply.insert(QStringLiteral("members"),
                                  resolvedMembers(*found->project, state.directory[found->account->id]));
                     StandInHttp::json(res, 200, reply);
                 });

    server.route("PATCH", "/api/v2/projects/[^/]+",
                 [statePtr, projectsPtr](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     const std::string slug = StandInHttp::capture(req, "/api/v2/projects/([^/]+)");
                     const auto body = StandInHttp::body(req);
                     std::lock_guard lock(state.mutex);
                     const auto found = requestedProject(state, *projectsPtr, slug, req, res);
                     if (!found)
                         return;
                     if (!body)
                         return StandInHttp::error(res, 400, "Expected a JSON object.");
                     if (body->contains(QLatin1String("label"))) {
                         const QJsonValue label = body->value(QLatin1String("label"));
                         if (!label.isString() || label.toString().trimmed().isEmpty())
                             return StandInHttp::error(res, 400, "Project name cannot be empty.");
                         if (label.toString().size() > 120)
                             return StandInHttp::error(res, 400, "Project name is too long (120 characters at most).");
                         found->project->record.insert(QStringLiteral("label"), label.toString().trimmed());
                     }
                     QJsonObject reply;
                     reply.insert(QStringLiteral("ok"), true);
                     reply.insert(QStringLiteral("project"),
                                  projectRecord(*found->project, state.directory[found->account->id]));
                     StandInHttp::json(res, 200, reply);
                 });

    server.route("DELETE", "/api/v2/projects/[^/]+",
                 [statePtr, projectsPtr](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     const std::string slug = StandInHttp::capture(req, "/api/v2/projects/([^/]+)");
                     std::lock_guard lock(state.mutex);
                     const auto found = requestedProject(state, *projectsPtr, slug, req, res);
                     if (!found)
                         return;
                     found->list->erase(found->project);
                     StandInHttp::ok(res);
                 });

    // --- One employee -----------------------------------------------------------------------

    server.route("POST", "/api/v2/custom-agents", [statePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        const auto body = StandInHttp::body(req);
        std::lock_guard lock(state.mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
        if (!account)
            return;
        if (!body || !body->value(QLatin1String("name")).isString())
            return StandInHttp::error(res, 400, "A name is required.");
        QJsonObject agent;
        agent.insert(QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces));
        agent.insert(QStringLiteral("name"), body->value(QLatin1String("name")));
        for (const char* key : {"agent_type", "preset_kind", "description", "agent_group"})
            if (body->value(QLatin1String(key)).isString())
                agent.insert(QLatin1String(key), body->value(QLatin1String(key)));
        const QString status = str(*body, "status");
        agent.insert(QStringLiteral("status"), status.isEmpty() ? QStringLiteral("active") : status);
        const QString model = str(*body, "llm_model");
        agent.insert(QStringLiteral("llm_model"), model.isEmpty() ? QStringLiteral("gpt-4o-mini") : model);
        agent.insert(QStringLiteral("tools"), body->value(QLatin1String("tools")).isArray()
                                                  ? body->value(QLatin1String("tools"))
                                                  : QJsonValue(QJsonArray{}));
        state.directory[account->id].agents.push_back(agent);
        StandInHttp::json(res, 201, agent);
    });

    server.route("PATCH", "/api/v2/custom-agents/[^/]+", [statePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        const std::string agentId = StandInHttp::capture(req, "/api/v2/custom-agents/([^/]+)");
        const auto body = StandInHttp::body(req);
        std::lock_guard lock(state.mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
        if (!account)
            return;
        auto& agents = state.directory[account->id].agents;
        const auto agent = findAgent(agents, QString::fromStdString(agentId));
        if (agent == agents.end())
            return StandInHttp::error(res, 404, "Agent not found");
        if (!body)
            return StandInHttp::error(res, 400, "Expected a JSON object.");
        if (body->contains(QLatin1String("name"))) {
            const QJsonValue name = body->value(QLatin1String("name"));
            if (!name.isString() || name.toString().trimmed().isEmpty())
                return StandInHttp::error(res, 400, "Name cannot be empty.");
        }
        if (body->contains(QLatin1String("status"))) {
            static const QStringList known{QStringLiteral("active"), QStringLiteral("draft"), QStringLiteral("archived")};
            if (!known.contains(body->value(QLatin1String("status")).toString()))
                return StandInHttp::error(res, 400, "Unknown status.");
        }
        for (auto it = body->begin(); it != body->end(); ++it) {
            if (it.key() == QLatin1String("id"))
                continue;
            agent->insert(it.key(), it.value());
        }
        StandInHttp::json(res, 200, *agent);
    });

    server.route("DELETE", "/api/v2/custom-agents/[^/]+",
                 [statePtr, projectsPtr](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     const std::string agentId = StandInHttp::capture(req, "/api/v2/custom-agents/([^/]+)");
                     std::lock_guard lock(state.mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
                     if (!account)
                         return;
                     StandInDirectory& dir = state.directory[account->id];
                     const QString id = QString::fromStdString(agentId);
                     const auto agent = findAgent(dir.agents, id);
                     if (agent == dir.agents.end())
                         return StandInHttp::error(res, 404, "Agent not found");
                     dir.agents.erase(agent);
                     dir.unread.remove(id);
                     dir.activity.remove(id);
                     // The employee leaves every project it belonged to by itself.
                     for (auto& project : projectsPtr->byAccount[account->id]) {
                         QJsonArray kept;
                         for (const auto& m : project.members)
                             if (str(m.toObject(), "agent_id") != id)
                                 kept.append(m);
                         project.members = kept;
                     }
                     StandInHttp::ok(res);
                 });
}
