// A project's strategy as the service keeps it:
//
//   GET  /api/v2/projects/<slug>/strategy   {"active"?, "pending"?, "history"?}; a project
//                                           without a seeded strategy answers {}.
//   POST /api/v2/projects/<slug>/strategy   {"action": "accept" | "dismiss", "proposal_id"}:
//                                           the strategy afterwards. Accepting takes a while
//                                           (StandInOptions::strategyAcceptDelay), then the
//                                           proposal becomes the version in force, first in
//                                           the history; dismissing drops it.
//
// Both need a session (401) and the account's project (404 "Project not found"). An answer
// that is not exactly two texts, an unknown action, or an id other than the pending
// proposal's is 400 "That proposal is no longer pending." (the last) or a 400 that says what
// to send. Seeds: seed-strategy.json, "project_strategy" by slug, each with the version its
// proposal becomes ("accepted_version", never sent).

#include "LocalServer.h"
#include "StandInProjectRoutes.h"
#include "StandInRoutes.h"
#include "StandInState.h"

#include <QJsonArray>

#include <map>
#include <memory>

using namespace StandInProjects;

namespace {

struct StrategyStore {
    // (account id, slug) → the strategy as stored, with "accepted_version".
    std::map<std::pair<std::string, QString>, QJsonObject> byProject;
};

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

void seedStrategies(StandInState& state, StrategyStore& store)
{
    std::lock_guard lock(state.mutex);
    for (const auto& value : seededAccounts(state.seed, QLatin1String("project_strategy"), "seed-strategy.json")) {
        const QJsonObject entry = value.toObject();
        const auto account = state.accounts.find(StandInState::lower(str(entry, "email").toStdString()));
        if (account == state.accounts.end())
            continue;
        const QJsonObject bySlug = entry.value(QLatin1String("project_strategy")).toObject();
        for (auto it = bySlug.begin(); it != bySlug.end(); ++it)
            store.byProject[{account->second.id, it.key()}] = it.value().toObject();
    }
}

QJsonObject sent(QJsonObject strategy)
{
    strategy.remove(QLatin1String("accepted_version"));
    return strategy;
}

void accept(QJsonObject& strategy)
{
    QJsonObject version = strategy.value(QLatin1String("accepted_version")).toObject();
    const QJsonObject proposal = strategy.value(QLatin1String("pending")).toObject();
    if (version.isEmpty()) {
        version = {{QStringLiteral("id"), str(proposal, "id") + QStringLiteral("_v")},
                   {QStringLiteral("version"), proposal.value(QLatin1String("base_version")).toInt() + 1},
                   {QStringLiteral("created_by"), QStringLiteral("applied")},
                   {QStringLiteral("focus_line"), str(proposal, "proposed_focus_line")},
                   {QStringLiteral("content_md"), str(proposal, "proposed_md")}};
    }
    QJsonArray history = strategy.value(QLatin1String("history")).toArray();
    history.prepend(QJsonObject{{QStringLiteral("id"), version.value(QLatin1String("id"))},
                                {QStringLiteral("version"), version.value(QLatin1String("version"))},
                                {QStringLiteral("created_by"), QStringLiteral("applied")},
                                {QStringLiteral("focus_line"), version.value(QLatin1String("focus_line"))}});
    strategy.insert(QStringLiteral("active"), version);
    strategy.insert(QStringLiteral("history"), history);
    strategy.remove(QLatin1String("pending"));
    strategy.remove(QLatin1String("accepted_version"));
}

} // namespace

void installStrategyRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    auto store = std::make_shared<StrategyStore>();
    seedStrategies(*statePtr, *store);
    static const std::string pattern = "/api/v2/projects/([^/]+)/strategy";

    server.route("GET", pattern, projectRoute(statePtr, pattern, [store](const auto&, auto& res, const RequestedProject& p) {
        const auto found = store->byProject.find({p.account->id, str(p.project->record, "slug")});
        StandInHttp::json(res, 200, found == store->byProject.end() ? QJsonObject() : sent(found->second));
    }));

    server.route("POST", pattern, [statePtr, store, server = &server](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        const auto body = StandInHttp::body(req);
        QString action;
        {
            std::lock_guard lock(state.mutex);
            if (!requestedProject(state, pattern, req, res))
                return;
            if (!body || body->size() != 2 || !body->value(QLatin1String("action")).isString()
                || !body->value(QLatin1String("proposal_id")).isString())
                return StandInHttp::error(res, 400, "Send the action and the proposal's id.");
            action = str(*body, "action");
            if (action != QLatin1String("accept") && action != QLatin1String("dismiss"))
                return StandInHttp::error(res, 400, "The action is accept or dismiss.");
        }
        // A server that stops meanwhile ends the wait early; the answer is then not made.
        if (action == QLatin1String("accept") && !server->pause(state.options.strategyAcceptDelay))
            return;
        std::lock_guard lock(state.mutex);
        const auto p = requestedProject(state, pattern, req, res);
        if (!p)
            return;
        QJsonObject& strategy = store->byProject[{p->account->id, str(p->project->record, "slug")}];
        const QJsonObject pending = strategy.value(QLatin1String("pending")).toObject();
        if (pending.isEmpty() || str(pending, "id") != str(*body, "proposal_id"))
            return StandInHttp::error(res, 400, "That proposal is no longer pending.");
        if (action == QLatin1String("accept"))
            accept(strategy);
        else
            strategy.remove(QLatin1String("pending"));
        StandInHttp::json(res, 200, sent(strategy));
    });
}
