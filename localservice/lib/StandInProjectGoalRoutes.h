#pragma once

// What the owner does to one goal of a project, as the stand-in serves it:
//
//   PATCH /api/v2/projects/<slug>/goals/<id>          {"action"}: "pause", "resume", "stop",
//                                                     "cancel" (a subgoal only) or
//                                                     "raise_budget": {"goal"}, and for a
//                                                     raise also "budget" {"from", "to",
//                                                     "dimension": "cycles" | "cost_usd",
//                                                     "resumed"}.
//   POST  /api/v2/projects/<slug>/goals/<id>/revise   {"note"}: {"ok", "route", "resumed",
//                                                     "door"?, "goal", "follow_up"?}. The
//                                                     route is "review" (a result awaiting
//                                                     review goes back to work), "resume" (a
//                                                     paused goal that resuming helps runs
//                                                     again), "follow_up" (a reached goal
//                                                     starts a new goal from the note),
//                                                     "saved" (a paused goal that needs its
//                                                     door first; "door" names it) or
//                                                     "next_cycle" (a running goal).
//   POST  /api/v2/projects/<slug>/goals/<id>/access   {"action": "confirm_and_resume"}: {"goal"}
//   POST  /api/v2/projects/<slug>/goals/<id>/effect   {"action": "confirm_and_resume"}: {"goal"}
//   POST  /api/v2/projects/<slug>/goals/<id>/decision {"option_id", "signed_in"?: true}: {"goal"}
//
// Every route needs a session (401); an unknown project is 404 "Project not found". Every
// other refusal is {"error", "code"} with its status:
//   400 "invalid_action" (an action the route does not know), "not_a_subgoal" (cancelling
//       a goal without a parent), "revision_note_required" (no note, or only blanks),
//       "revision_note_too_long" (over 2,000 characters), "invalid_option" (no option id),
//       "invalid_signed_in" (a "signed_in" that is not a boolean), "invalid_body";
//   404 "goal_not_found", "option_not_found";
//   409 "project_archived"; "goal_already_terminal" (pausing, stopping, cancelling or
//       raising a finished goal), "goal_already_paused"; for resuming: "goal_not_paused",
//       "goal_parent_paused" (its parent is paused), "goal_ceiling_not_raised" (door
//       "raise_budget"), "goal_cannot_continue" ("stop_only"), "goal_waits_system"
//       ("wait"), "goal_not_ready" (any other door that resuming alone does not open);
//       "goal_terminal" (a note on a stopped, cancelled, failed or archived goal);
//       "access_not_blocked", "effect_not_pending" (a confirmation the goal does not wait
//       for); "decision_not_open" (no open question), "sign_in_required" (an option that
//       needs a sign-in first, answered without "signed_in").
//
// A change raises the goal's "version", stamps "updated_at" and adds to the project's
// activity feed; what the goal then reports reads strictly as a goal.

#include "StandInRoutes.h"
#include "StandInState.h"

void installProjectGoalRoutes(LocalServer& server, const StandInStatePtr& state);
