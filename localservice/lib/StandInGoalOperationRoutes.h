#pragma once

// The operation cards of a project goal, as the stand-in serves them:
//
//   PATCH /api/v2/projects/<slug>/goals/<id>/plan-outline
//         {"stages"?: [{"key", "title"?, "drop"?: true, "dropped_reason"?}…],
//          "add"?: [{"title"}…]}: {"ok": true, "plan_outline"}. A reworded or dropped
//         stage must be "pending"; a dropped one becomes "dropped" with its reason, an
//         added step is appended as a pending stage of the owner's.
//   GET   /api/v2/projects/<slug>/goal-runs?ids=<id>,<id>…&limit=<n>: {"runs": {goal id →
//         its latest cycles, newest first, at most `limit`}}; goals without cycles are
//         left out. The cycles are seeded per goal from its status on first read.
//   GET   /api/v2/projects/<slug>/goals/<id>/work-plan: {"decision_mode", "plan"
//         {"status", "updated_at", "cooldown_until"?, "items"}, "cooling"}.
//   POST  /api/v2/projects/<slug>/goals/<id>/work-plan {"action"}: "accepted" (with
//         "items"?: one {"objective"} per step, an empty objective keeping the proposed
//         one), "dismissed" ("feedback"? up to 2,000 characters; the goal then cools) or
//         "let_them_decide": {"ok": true}.
//
// Every route needs a session (401); an unknown project is 404 "Project not found". Every
// other refusal is {"error", "code"} with its status:
//   400 "invalid_body", "nothing_to_change" (neither "stages" nor "add" has an entry),
//       "invalid_stage" (an entry without a text "key", or with a blank "title" or a
//       "drop" other than true), "invalid_step" (an added step without a title),
//       "missing_ids", "invalid_limit" (not a whole number from 1 to 50), "invalid_action",
//       "items_mismatch" (not one item per step), "feedback_too_long";
//   404 "goal_not_found", "stage_not_found";
//   409 "goal_already_terminal" (a finished goal's path), "stage_not_pending",
//       "plan_not_proposed" (answering a plan that is not proposed).

#include "StandInRoutes.h"
#include "StandInState.h"

void installGoalOperationRoutes(LocalServer& server, const StandInStatePtr& state);
