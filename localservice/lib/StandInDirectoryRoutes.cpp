// The directory's routes: the changes to one employee.

#include "StandInDirectoryRoutes.h"

#include "LocalServer.h"
#include "StandInState.h"

#include <QJsonArray>
#include <QUuid>

#include <algorithm>
#include <vector>

namespace {

// A missing key and a value of another type both give an empty string, so the callers' empty
// checks cover the two cases.
QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// Gives the end iterator when no employee has the id. The result points into the vector, so it
// holds only until an employee is added or removed, and the caller must keep the state's mutex
// while using it.
std::vector<QJsonObject>::iterator findAgent(std::vector<QJsonObject>& agents, const QString& id)
{
    return std::find_if(agents.begin(), agents.end(), [&id](const QJsonObject& a) { return str(a, "id") == id; });
}

} // namespace

void installDirectoryRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    // --- One employee -----------------------------------------------------------------------

    server.route("POST", "/api/v2/custom-agents", [statePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        const auto body = StandInHttp::body(req);
        // Taken after the body is parsed and held to the end, so joining the project and storing
        // the employee cannot be interleaved with another request.
        std::lock_guard lock(state.mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
        if (!account)
            return;
        if (!body || !body->value(QLatin1String("name")).isString())
            return StandInHttp::error(res, 400, "A name is required.");
        // Built key by key rather than copied from the body, so keys not named below are dropped
        // and the id is generated here whatever the client sends.
        QJsonObject agent;
        agent.insert(QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces));
        agent.insert(QStringLiteral("name"), body->value(QLatin1String("name")));
        // These four are kept only when they are strings; a value of another type is left out
        // without an error.
        for (const char* key : {"agent_type", "preset_kind", "description", "agent_group"})
            if (body->value(QLatin1String(key)).isString())
                agent.insert(QLatin1String(key), body->value(QLatin1String(key)));
        // What the create wizard sends with a generated employee.
        for (const char* key : {"system_prompt", "trigger_type", "avatar_url", "role", "work_profile", "constraints",
                                "generated_skills", "knowledge_base", "knowledge_urls", "response_language",
                                "llm_provider", "playbook", "schedule_interval_minutes"})
            if (body->contains(QLatin1String(key)))
                agent.insert(QLatin1String(key), body->value(QLatin1String(key)));
        // The project is joined before the employee is stored, so an unknown project ends the
        // request with nothing added to the directory. The id already exists by now, as the
        // project's entry refers to it.
        const QString projectSlug = str(*body, "project_slug");
        if (!projectSlug.isEmpty()) {
            QJsonObject member;
            member.insert(QStringLiteral("member_kind"), QStringLiteral("agent"));
            member.insert(QStringLiteral("agent_id"), agent.value(QLatin1String("id")));
            if (!state.joinProject(account->id, projectSlug, member))
                return StandInHttp::error(res, 404, "Project not found");
        }
        const QString status = str(*body, "status");
        // A missing or empty status means "active"; the model below gets its default in the same
        // way.
        agent.insert(QStringLiteral("status"), status.isEmpty() ? QStringLiteral("active") : status);
        const QString model = str(*body, "llm_model");
        agent.insert(QStringLiteral("llm_model"), model.isEmpty() ? QStringLiteral("gpt-4o-mini") : model);
        // Stored as an array in every case: a missing value, or one that is not a list, becomes an
        // empty list.
        agent.insert(QStringLiteral("tools"), body->value(QLatin1String("tools")).isArray()
                                                  ? body->value(QLatin1String("tools"))
                                                  : QJsonValue(QJsonArray{}));
        agent.insert(QStringLiteral("chat_empty"), true); // a new chat has no history yet
        state.directory[account->id].agents.push_back(agent);
        StandInHttp::json(res, 201, agent);
    });

    // Changes only the keys that are sent. All checks come before the first write, so a refused
    // request leaves the employee as it was, even if other keys in it were valid.
    server.route("PATCH", "/api/v2/custom-agents/[^/]+", [statePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        const std::string agentId = StandInHttp::capture(req, "/api/v2/custom-agents/([^/]+)");
        const auto body = StandInHttp::body(req);
        std::lock_guard lock(state.mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
        if (!account)
            return;
        auto& agents = state.directory[account->id].agents;
        // Stays valid through the handler because nothing below adds or removes employees.
        const auto agent = findAgent(agents, QString::fromStdString(agentId));
        if (agent == agents.end())
            return StandInHttp::error(res, 404, "Agent not found");
        // Comes after the look-up, so an unknown employee answers 404 whatever the body holds.
        if (!body)
            return StandInHttp::error(res, 400, "Expected a JSON object.");
        if (body->contains(QLatin1String("name"))) {
            // A name may be left out, but if it is sent it needs a visible character: null, a
            // number and "  " are all refused.
            const QJsonValue name = body->value(QLatin1String("name"));
            if (!name.isString() || name.toString().trimmed().isEmpty())
                return StandInHttp::error(res, 400, "Name cannot be empty.");
        }
        if (body->contains(QLatin1String("status"))) {
            static const QStringList known{QStringLiteral("active"), QStringLiteral("draft"), QStringLiteral("archived")};
            // A status that is not a string reads as empty, which is not in the list, so it is
            // refused here as well.
            if (!known.contains(body->value(QLatin1String("status")).toString()))
                return StandInHttp::error(res, 400, "Unknown status.");
        }
        // The identity page's voice switch and its name and language save.
        if (body->contains(QLatin1String("voice_id")) && !body->value(QLatin1String("voice_id")).isString())
            return StandInHttp::error(res, 400, "voice_id must be a text.");
        // Null is the only value let through. The loop below stores it as null, so the key remains
        // on the employee.
        if (body->contains(QLatin1String("openai_voice")) && !body->value(QLatin1String("openai_voice")).isNull())
            return StandInHttp::error(res, 400, "openai_voice can only be cleared.");
        // Three cases are told apart: an absent key keeps the language, a text replaces it, and
        // null is stored as null.
        if (body->contains(QLatin1String("response_language"))) {
            const QJsonValue language = body->value(QLatin1String("response_language"));
            if (!language.isString() && !language.isNull())
                return StandInHttp::error(res, 400, "response_language must be a text or null.");
        }
        if (body->contains(QLatin1String("tools")) && !body->value(QLatin1String("tools")).isArray())
            return StandInHttp::error(res, 400, "Tools must be a list.");
        // The capabilities go whole: what the client sends replaces what was kept.
        if (body->contains(QLatin1String("capabilities")) && !body->value(QLatin1String("capabilities")).isObject())
            return StandInHttp::error(res, 400, "Capabilities must be an object.");
        // Values replace the old ones whole, without merging nested objects, and keys not checked
        // above are stored as they come. The id is skipped without an error because projects,
        // unread marks and activity refer to the employee by it.
        for (auto it = body->begin(); it != body->end(); ++it) {
            if (it.key() == QLatin1String("id"))
                continue;
            agent->insert(it.key(), it.value());
        }
        StandInHttp::json(res, 200, *agent);
    });

    server.route("DELETE", "/api/v2/custom-agents/[^/]+",
                 [statePtr](const httplib::Request& req, httplib::Response& res) {
                     StandInState& state = *statePtr;
                     const std::string agentId = StandInHttp::capture(req, "/api/v2/custom-agents/([^/]+)");
                     std::lock_guard lock(state.mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
                     if (!account)
                         return;
                     StandInDirectory& dir = state.directory[account->id];
                     // A copy of its own, which the clean-up below still needs once the employee
                     // is gone.
                     const QString id = QString::fromStdString(agentId);
                     const auto agent = findAgent(dir.agents, id);
                     if (agent == dir.agents.end())
                         return StandInHttp::error(res, 404, "Agent not found");
                     // Invalidates the iterator, so everything after this line works with the id
                     // alone.
                     dir.agents.erase(agent);
                     dir.unread.remove(id);
                     dir.activity.remove(id);
                     // The employee leaves every project it belonged to by itself.
                     for (auto& project : state.projects[account->id]) {
                         // The list is rebuilt without the employee. Entries for whole teams carry
                         // a team_slug and no agent_id, so they read as empty, differ from the id
                         // and are kept.
                         QJsonArray kept;
                         for (const auto& m : project.members)
                             if (str(m.toObject(), "agent_id") != id)
                                 kept.append(m);
                         project.members = kept;
                     }
                     StandInHttp::ok(res);
                 });
}
