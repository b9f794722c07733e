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
//   GET    /api/v2/projects/<slug>               {"project", "members"}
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

void installProjectRoutes(LocalServer& server, const StandInStatePtr& state);
