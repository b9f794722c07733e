#pragma once

// What a project holds and does, as the stand-in serves it: goals, the task board, the
// activity feed, spend, materials, the shared memory and knowledge-table rows.
//
//   GET    /api/v2/projects/<slug>/goals         {"goals": [...], "summary": {counters over them}}
//   POST   /api/v2/projects/<slug>/goals         {"objective", "assignee_kind": "project" |
//                                                "team" + "team_slug" | other + "agent_id"}:
//                                                201 {"goal"}.
//   GET    /api/v2/projects/<slug>/tasks         {"tasks": the board}
//   POST   /api/v2/projects/<slug>/tasks         {"text", "assignee_kind"?, "team_slug" |
//                                                "agent_id"}: 201 {"tasks"}.
//   PATCH  /api/v2/projects/<slug>/tasks/<id>    {"status"} or {"assignee_kind", ...}
//                                                ("none" unassigns): {"tasks"}.
//   GET    /api/v2/projects/<slug>/events        ?before=<id>: a page of 15, newest first,
//                                                {"events", "has_more", "next_before"?}.
//   GET    /api/v2/projects/<slug>/usage         {"spent_usd", "budget_usd", "exceeded", "warn"}
//   GET    /api/v2/projects/<slug>/files         {"files": the materials}
//   POST   /api/v2/projects/<slug>/files         JSON {"links": [{"url"}, ...]}: 201 {"files"};
//                                                or multipart/form-data with up to 20 parts
//                                                named "files": 201 {"files", "failed"?}.
//                                                Both answer with all the project's materials.
//   DELETE /api/v2/projects/<slug>/files?id=<id> {"ok"}
//   GET    /api/v2/projects/<slug>/memory        {"blocks", "notes", "tables", "knowledge_notes"}
//   PUT    /api/v2/projects/<slug>/memory        exactly one of {"note"}, {"delete_note_id"},
//                                                {"blocks"}: the whole memory.
//   GET    /api/v2/projects/<slug>/tables/<id>/rows       ?limit=1..200&order=asc|desc:
//                                                {"table", "rows", "total", "limit"}
//   POST   /api/v2/projects/<slug>/tables/<id>/rows       {"data": {cell key: value}}: 201 {"row"}
//   DELETE /api/v2/projects/<slug>/tables/<id>/rows/<row> {"ok"}
//
// Every route needs a session (401); an unknown project is 404 "Project not found".
// Refusals are {"error"} with the status: 400 for a request that is not well formed
// (an empty objective or task text, an unknown status, a link that is not http or https,
// a memory PUT with none or several of its keys, an unknown memory block), 404 for an
// unknown employee, team, task, material, note or table, 409 for adding goals or
// dispatching and assigning tasks in an archived project or reassigning a running task.
// The row routes add a "code": "invalid_row", "unknown_column", "invalid_cell" (400),
// "table_not_found", "row_not_found" (404). An uploaded file over 10 MiB, without a
// usable name or of a refused kind (programs and scripts) is listed under "failed" with
// its name as sent, and the others are stored; more than 20 parts, a part of another
// name or no part at all refuses the whole upload (400).
//
// Changes add to the activity feed. The data is seeded per account and project slug
// under "project_data" in the seed file, or, when no account there has any, from
// localservice/seed-projectdata.json: {"accounts": [{"email", "project_data": {<slug>:
// {"goals", "tasks", "events", "spent_usd", "files", "memory": {"blocks", "notes",
// "knowledge_notes", "tables", "rows": {<table id>: [...]}}, "breakdowns", "artifacts",
// "refuse_shared_context"}}}]}. A pending review's "review_deadline_in_hours" becomes a
// deadline that many hours from the start. A project seeded with "refuse_shared_context": true
// answers a memory PUT that writes "shared_md" with 503 (its brief still saves); one seeded with
// "refuse_profile_rebuild": true fails its profile rebuild (StandInProjectBrandRoutes.h).

#include "StandInRoutes.h"
#include "StandInState.h"

#include <QJsonObject>
#include <QString>

void installProjectDataRoutes(LocalServer& server, const StandInStatePtr& state);

namespace StandInProjects {
// Adds an entry at the top of the project's activity feed.
void recordEvent(StandInProject& project, const QString& kind, const QString& actor, const QString& title,
                 const QString& detail);
// A goal just added to a project, for an owner ({"kind", ...} as the goals list sends it).
QJsonObject newGoal(const QString& objective, const QJsonObject& owner);
} // namespace StandInProjects
