// The employee directory of the signed-in account and one employee's record.

#include "LocalServer.h"
#include "StandInRoutes.h"
#include "StandInState.h"

#include <QJsonArray>

void installAgentRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    server.route("GET", "/api/v2/custom-agents", [statePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        std::lock_guard lock(state.mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
        if (!account)
            return;
        const StandInDirectory& dir = state.directory[account->id];
        QJsonArray agents;
        for (const auto& agent : dir.agents)
            agents.append(agent);
        QJsonObject reply;
        reply.insert(QStringLiteral("agents"), agents);
        reply.insert(QStringLiteral("unread"), dir.unread);
        reply.insert(QStringLiteral("orchestratorUnread"), dir.orchestratorUnread);
        if (req.get_param_value("include_activity") == "1")
            reply.insert(QStringLiteral("activity"), dir.activity);
        StandInHttp::json(res, 200, reply);
    });

    server.route("GET", "/api/v2/custom-agents/[^/]+", [statePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        const std::string agentId = StandInHttp::capture(req, "/api/v2/custom-agents/([^/]+)");
        std::lock_guard lock(state.mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
        if (!account)
            return;
        const QJsonObject* agent = state.agentOf(account->id, agentId);
        if (!agent)
            return StandInHttp::error(res, 404, "Agent not found");
        if (auto failures = state.agentReadFailures.find(agentId);
            failures != state.agentReadFailures.end() && failures->second > 0) {
            --failures->second;
            return StandInHttp::error(res, 503, "This employee is briefly unavailable. Try again in a moment.");
        }
        // The tools in force, as the service derives them from the listed tools: a text entry
        // is its own id, an object its text "id"; other entries name no tool.
        QJsonObject record = *agent;
        QJsonArray toolIds;
        for (const QJsonValue& tool : record.value(QLatin1String("tools")).toArray()) {
            if (tool.isString())
                toolIds.append(tool);
            else if (tool.isObject() && tool.toObject().value(QLatin1String("id")).isString())
                toolIds.append(tool.toObject().value(QLatin1String("id")));
        }
        record.insert(QStringLiteral("runtime_tool_ids"), toolIds);
        StandInHttp::json(res, 200, record);
    });
}
