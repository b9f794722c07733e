#pragma once

// The goals a project proposes, as the stand-in serves them:
//
//   GET  /api/v2/projects/<slug>/goals/proposals   {"proposals": [{"id", "objective",
//        "rationale", "kind", "metric_hint"?, "status"}…], "autonomy"}; seeded per project
//        on first read with three proposals, one of them already dismissed.
//   POST /api/v2/projects/<slug>/goals/proposals   {"proposal_id", "decision": "accepted" |
//        "dismissed", "objective"?}: {"ok": true, "goal"?}. Accepting starts a goal of the
//        whole project with the owner's wording (or the proposal's own) and lists it first.
//
// Every route needs a session (401); an unknown project is 404 "Project not found". Every
// other refusal is {"error", "code"} with its status:
//   400 "invalid_body", "invalid_proposal" (no text "proposal_id"), "invalid_decision",
//       "objective_too_long" (over 2,000 characters);
//   404 "proposal_not_found";
//   409 "proposal_already_decided", "project_archived" (accepting in an archived project).

#include "StandInRoutes.h"
#include "StandInState.h"

void installGoalProposalRoutes(LocalServer& server, const StandInStatePtr& state);
