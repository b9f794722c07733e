#pragma once

// What the service computes about a project as a whole, as the stand-in serves it:
//
//   GET    /api/v2/projects/<slug>/artifacts          {"artifacts": the shelf, in order}
//   PATCH  /api/v2/projects/<slug>/artifacts          {"url", "title"}: {"ok", "artifact"}; the
//                                                     title is stored trimmed.
//   DELETE /api/v2/projects/<slug>/artifacts?url=<u>  {"ok"}: the artifact leaves the shelf.
//   GET    /api/v2/projects/<slug>/health             {"goals": {"active", "achieved"},
//                                                     "tasks": {"open", "stuck"}, "spend":
//                                                     {"spent_usd", "budget_usd", "ratio",
//                                                     "warn", "exceeded", "blocked"},
//                                                     "last_result"?: {"task_id", "text",
//                                                     "delivered_at"}, "as_of"}
//   GET    /api/v2/projects/<slug>/activity           {"agents": one row per employee of the
//                                                     project, "teams": [], "summary": counts}
//
// Every route needs a session (401); an unknown project is 404 "Project not found". A
// rename without a text "url" or with a blank or non-text "title" is 400, and one naming an
// address that is not on the shelf is 404 "Artifact not found" (as is hiding one). The shelf
// is seeded under "artifacts" in a project's data (StandInProjectDataRoutes.h).
//
// The health counts come from the project's goals and board: a goal is achieved when its
// status is "achieved", "reached" or "completed", and active when it is none of those nor
// "stopped" or "failed"; a task is stuck when it failed; the last result is the first done
// task with a result. The spend is this month's against the budget setting; work is paused
// ("blocked") once the spend passes it. An employee is working while a running task is
// theirs (or their team's) and waits for the owner while a goal of theirs awaits review.

#include "StandInRoutes.h"
#include "StandInState.h"

void installProjectHealthRoutes(LocalServer& server, const StandInStatePtr& state);
