#pragma once

// The projects' route group of the stand-in service:
//
//   GET    /api/v2/projects                      {"projects": [...]}
//   POST   /api/v2/projects                      {"label", "brief"?, "website_url"?,
//                                                "overview"?, "creation_request_id"?}:
//                                                201 {"ok", "project"}; the slug comes from
//                                                the label; a repeated creation request id
//                                                answers 200 with the project it made.
//   POST   /api/v2/projects/intake               {"stage": "questions" | "overview",
//                                                "label", "website_url", "description",
//                                                "source"?, "answers"?}: the website
//                                                evidence with three questions, then the
//                                                proposed profile and what it still lacks.
//                                                The seed's "project_intake" object scripts
//                                                it: "no_questions": true answers the first
//                                                stage with none; "fail_once" lists stages
//                                                ("questions", "overview", "create") whose
//                                                first request fails with 503; a creation
//                                                makes its project before that failure, as
//                                                a reply lost on its way does.
//   GET    /api/v2/projects/<slug>               {"project", "members"}; a project seeded
//                                                with "detail_unavailable_once" answers its
//                                                first read 503 with an "error" text.
//   PATCH  /api/v2/projects/<slug>               any of "label", "brief", "status",
//                                                "website_url", "settings" (merged; null
//                                                removes a key): 200 {"ok", "project"}.
//   DELETE /api/v2/projects/<slug>               {"ok"}
//   GET    /api/v2/projects/<slug>/members       {"members": [...]}
//   POST   /api/v2/projects/<slug>/members       {"member_kind", "agent_id" | "team_slug",
//                                                "note"?, "move"?}: 201 {"ok", "members",
//                                                "warnings"?, "moved_from"?}.
//   DELETE /api/v2/projects/<slug>/members/<id>  {"ok", "members"}
//
// Every route needs a session (401). An unknown project is 404 "Project not found".
// Refusals of a change carry a "code" beside the "error" text:
//   PATCH: "invalid_label", "invalid_brief", "invalid_status", "invalid_website_url",
//          "unknown_setting", "invalid_setting" (400).
//   POST members: "invalid_member_kind", "team_lead" (400); "agent_not_found",
//          "team_not_found" (404); "project_archived", "agent_inactive", "already_member",
//          "member_in_other_project" (with "current_project" {"slug", "label"} and
//          "can_move" true), "member_in_team_project" (the employee works in another
//          project through its team; "can_move" false) (409).
//   DELETE members: "member_not_found" (404).
//
// Projects are seeded per account under "projects" in the seed file, or, when no
// account there has any, from localservice/seed-directory.json (matched by e-mail):
//   {"accounts": [{"email": ..., "projects": [{"id", "slug", "label", "brief", "status",
//     "website_url"?, "metrics_currency"?, "settings"?, "market"?, "members": [
//       {"id", "member_kind": "agent", "note", "agent_id"} |
//       {"id", "member_kind": "team", "note", "team_slug"}]}]}]}
// A team participant lists the account's active employees whose group label gives that
// slug, as they stand at the time of the request; a team with no employee left is sent
// with "stale": true.

#include "StandInRoutes.h"
#include "StandInState.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <regex>
#include <string>
#include <vector>

void installProjectRoutes(LocalServer& server, const StandInStatePtr& state);

// Helpers the projects' route groups share. Call those that touch the state with its
// mutex held.
namespace StandInProjects {

// {"error": message, "code": code} with the status, and any further members.
void refuse(httplib::Response& res, int status, const char* code, const QString& message,
            const QJsonObject& extra = {});
// `digits` random lower-case hexadecimal digits (identifiers of new records).
QString newHex(int digits);

// An absolute http or https address with a host.
bool isWebAddress(const QString& text);

// A goal that has ended (reached, completed, stopped, cancelled, failed or archived, in
// any letter case): the owner's actions on it are refused.
bool isFinishedGoal(const QJsonObject& goal);

// The seed's accounts when one of them has `key`; otherwise those of `fallbackFile`, a
// seed file beside these sources.
QJsonArray seededAccounts(const QJsonObject& seed, QLatin1String key, const char* fallbackFile);

// The account's employee with that id, if it has one.
const QJsonObject* findAgent(const StandInDirectory& dir, const QString& id);
// A team by its slug: its label (empty when no employee of the account is in it) and its
// active employees other than the lead.
struct TeamRoster {
    QString label;
    QJsonArray members;
};
TeamRoster teamRoster(const StandInDirectory& dir, const QString& slug);

std::vector<StandInProject>::iterator findProject(std::vector<StandInProject>& list, const QString& slug);

// The project the request's path names (the first capture group of `pattern`), among the
// signed-in account's projects.
struct RequestedProject {
    const StandInAccount* account = nullptr;
    std::vector<StandInProject>* list = nullptr;
    std::vector<StandInProject>::iterator project;
    StandInDirectory* dir = nullptr;
};
// Answers 401 without a session and 404 "Project not found" when the account has no
// project under that slug, and gives nothing then.
std::optional<RequestedProject> requestedProject(StandInState& state, const std::string& pattern,
                                                 const httplib::Request& req, httplib::Response& res);

// The index of the goal with this id among a project's goals, or -1.
qsizetype goalIndex(const QJsonArray& goals, const QString& id);

// The goal the request's path names (the second capture group of `pattern`) in the project it
// names (the first), with the path's captures.
struct PathGoal {
    RequestedProject found;
    std::smatch match;
    QString goalId;
    qsizetype index = -1;
};
// Answers as requestedProject() does, and 404 "goal_not_found" when the project has no goal
// with that id; gives nothing then.
std::optional<PathGoal> requestedGoal(StandInState& state, const std::string& pattern, const httplib::Request& req,
                                           httplib::Response& res);

// A route handler on the project that the path names, run under the state's lock:
// `handle(req, res, project)` runs only once requestedProject() found it.
template <class Handle>
auto projectRoute(StandInStatePtr statePtr, std::string pattern, Handle handle)
{
    return [statePtr = std::move(statePtr), pattern = std::move(pattern), handle](const httplib::Request& req,
                                                                                  httplib::Response& res) {
        StandInState& state = *statePtr;
        std::lock_guard lock(state.mutex);
        const auto found = requestedProject(state, pattern, req, res);
        if (found)
            handle(req, res, *found);
    };
}

} // namespace StandInProjects
