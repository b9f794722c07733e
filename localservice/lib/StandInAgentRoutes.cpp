// The employee directory of the signed-in account and one employee's record.

#include "LocalServer.h"
#include "StandInRoutes.h"
#include "StandInState.h"

#include <QJsonArray>

// Each handler keeps its own copy of the shared pointer, so the state lives as long as the routes
// do. All three lock state.mutex before they read the state and hold it until the reply is built,
// because the account pointer and the directory reference point into that state. A null account
// ends the handler at once, with nothing further written here.
void installAgentRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    server.route("GET", "/api/v2/custom-agents", [statePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        std::lock_guard lock(state.mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
        if (!account)
            return;
        // The subscript adds an empty directory for an account that has none yet, so such an
        // account gets an empty list rather than an error.
        const StandInDirectory& dir = state.directory[account->id];
        QJsonArray agents;
        for (const auto& agent : dir.agents)
            agents.append(agent);
        QJsonObject reply;
        reply.insert(QStringLiteral("agents"), agents);
        reply.insert(QStringLiteral("unread"), dir.unread);
        reply.insert(QStringLiteral("orchestratorUnread"), dir.orchestratorUnread);
        // Only the exact text "1" asks for the activity; "true" or a missing parameter leaves the
        // key out of the reply.
        if (req.get_param_value("include_activity") == "1")
            reply.insert(QStringLiteral("activity"), dir.activity);
        StandInHttp::json(res, 200, reply);
    });

    // Who is busy across the account. Registered before one employee's record, which would
    // take "activity" for an identifier. Every state shows once, as the directory's order gives
    // them; a row for an employee the directory no longer holds and one without an employee
    // follow. The counts come partly as text and with fractions, as the service sends them.
    server.route("GET", "/api/v2/custom-agents/activity", [statePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        std::lock_guard lock(state.mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
        if (!account)
            return;
        const StandInDirectory& dir = state.directory[account->id];
        // The part of a row that depends on the state it shows; the identifiers are filled in per
        // employee below.
        struct Shape {
            const char* key;
            const char* kind;
            const char* subject;
            bool needsYou;
        };
        static const Shape shapes[] = {
            {"working", "goal_running", "Drafting the spring newsletter", false},
            {"waiting", "goal_review", "Three venue quotes are ready", true},
            {"scheduled", "schedule", "Weekly supplier check", false},
            {"paused", "goal_paused", "Booth design", false},
            {"queued", "web_research", "Competitor prices", false},
            {"idle", "idle", "", true},
        };
        QJsonArray rows;
        // Counts the employees handled so far. It picks the shape, numbers the member and, after
        // the loop, decides the idle count.
        qsizetype at = 0;
        for (const auto& agent : dir.agents) {
            // The shapes repeat after the sixth: the eighth employee has at = 7, and 7 % 6 = 1
            // makes it "waiting" with member_id "m8".
            const Shape& shape = shapes[at % std::size(shapes)];
            QJsonObject row{{QStringLiteral("key"), QLatin1String(shape.key)},
                            {QStringLiteral("kind"), QLatin1String(shape.kind)},
                            {QStringLiteral("subject"), QLatin1String(shape.subject)},
                            {QStringLiteral("agent_id"), agent.value(QLatin1String("id"))},
                            {QStringLiteral("member_id"), QStringLiteral("m%1").arg(at + 1)},
                            {QStringLiteral("scope"), QStringLiteral("account")},
                            {QStringLiteral("needs_you"), shape.needsYou}};
            // Only the "scheduled" shape carries a next run, so the third employee has one, then
            // the ninth; the other rows lack the key altogether.
            if (QLatin1String(shape.key) == QLatin1String("scheduled"))
                row.insert(QStringLiteral("next_run_at"), QStringLiteral("2030-01-07T09:30:00Z"));
            rows.append(row);
            ++at;
        }
        // This row leaves out member_id, scope and needs_you, so a reader has to cope with their
        // absence as well as with an unknown agent_id.
        rows.append(QJsonObject{{QStringLiteral("key"), QStringLiteral("working")},
                                {QStringLiteral("kind"), QStringLiteral("chat")},
                                {QStringLiteral("subject"), QStringLiteral("Answering a customer")},
                                {QStringLiteral("agent_id"), QStringLiteral("no-longer-here")}});
        // Here agent_id itself is absent, not empty or null.
        rows.append(QJsonObject{{QStringLiteral("key"), QStringLiteral("waiting")},
                                {QStringLiteral("kind"), QStringLiteral("chat")},
                                {QStringLiteral("subject"), QStringLiteral("A question about the invoice")},
                                {QStringLiteral("needs_you"), true}});
        // Only idle and total follow the rows; the other counts are fixed. They agree with the
        // rows for six employees: 2 + 2 + 1 + 1 + 1 + 1 makes 8 when 1.9 is cut to 1, and the six
        // employees' rows plus the two extra ones are 8 as well.
        const QJsonObject summary{{QStringLiteral("working"), QStringLiteral("2")},
                                  {QStringLiteral("waiting"), 2.0},
                                  {QStringLiteral("queued"), 1},
                                  {QStringLiteral("scheduled"), 1.9},
                                  {QStringLiteral("paused"), QStringLiteral("1")},
                                  {QStringLiteral("idle"), at > 5 ? 1 : 0},
                                  {QStringLiteral("total"), rows.size()}};
        // The rows come as employees for the account with the least identifier, as members for
        // any other: a client reads both.
        bool first = true;
        // The accounts are keyed by e-mail, so finding the least identifier takes a pass over all
        // of them. A lone account counts as first. A sign-up may bring in a lesser identifier, and
        // the key of an existing account's reply then changes.
        for (const auto& [email, other] : state.accounts)
            if (other.id < account->id)
                first = false;
        StandInHttp::json(res, 200, {{first ? QStringLiteral("agents") : QStringLiteral("members"), rows},
                                     {QStringLiteral("teams"), QJsonArray()},
                                     {QStringLiteral("summary"), summary}});
    });

    server.route("GET", "/api/v2/custom-agents/[^/]+", [statePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        // The route's own pattern has no group, so the identifier is taken out with a second
        // pattern; the two have to change together. This needs no state and runs before the lock.
        const std::string agentId = StandInHttp::capture(req, "/api/v2/custom-agents/([^/]+)");
        std::lock_guard lock(state.mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
        if (!account)
            return;
        const QJsonObject* agent = state.agentOf(account->id, agentId);
        if (!agent)
            return StandInHttp::error(res, 404, "Agent not found");
        // A countdown per employee: with 2 stored, two reads answer 503 and the third returns the
        // record. It stands after the 404 check, so an unknown employee never uses one up, and the
        // lock keeps two reads from taking the same count.
        if (auto failures = state.agentReadFailures.find(agentId);
            failures != state.agentReadFailures.end() && failures->second > 0) {
            --failures->second;
            return StandInHttp::error(res, 503, "This employee is briefly unavailable. Try again in a moment.");
        }
        // The tools in force, as the service derives them from the listed tools: a text entry
        // is its own id, an object its text "id"; other entries name no tool.
        QJsonObject record = *agent;
        QJsonArray toolIds;
        // For example, the tools "search", {"id": "mail"}, {"id": 7} and 3 give the ids "search"
        // and "mail". A record without a tools array gives an empty list.
        for (const QJsonValue& tool : record.value(QLatin1String("tools")).toArray()) {
            if (tool.isString())
                toolIds.append(tool);
            else if (tool.isObject() && tool.toObject().value(QLatin1String("id")).isString())
                toolIds.append(tool.toObject().value(QLatin1String("id")));
        }
        // The record is a copy, so the derived list goes into the reply only and the stored
        // employee stays as it was. An entry already under this key is replaced.
        record.insert(QStringLiteral("runtime_tool_ids"), toolIds);
        StandInHttp::json(res, 200, record);
    });
}
