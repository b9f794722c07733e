#pragma once

// Who does the work of a project goal, as the stand-in serves it:
//
//   GET  /api/v2/projects/<slug>/goals/<goal>/staffing: {"staffing_mode", "needed",
//        "needs_owner", "message", "roster_fit"?, "candidate"? {"listing_id", "slug", "name",
//        "role", "ready", "pricing_model", "monthly_price_usd"}, "playbook_offer"?
//        {"available", "key", "name", "catalog", "role", "needs_owner"}, "build_offer"?
//        {"available", "brief", "needs_owner"}}. A goal whose staffing is open gets two
//        candidates in turn (the second not hireable yet), a catalogue role and a build
//        offer; any other goal reports that nobody is needed.
//   POST /api/v2/projects/<slug>/goals/<goal>/staffing with exactly one of
//        {"listing_id"} (hire the candidate), {"playbook_key"} (hire the catalogue role),
//        {"build": true, "brief"?} (build a specialist) or {"dismiss": true |
//        {"listing_id"?, "playbook_key"?}} with "owner_note"? beside it: {"ok": true}. A
//        hire or a build closes the goal's staffing ("staffing_open" false); turning the
//        candidate down brings the next one.
//
// Every route needs a session (401); an unknown project is 404 "Project not found". Other
// refusals are {"error", "code"}: 400 "invalid_body" (not an object, or a member of the
// wrong type), "invalid_action" (none or more than one of the four answers); 404
// "goal_not_found", "candidate_not_found", "playbook_not_found"; 409 "project_archived",
// "goal_already_terminal", "staffing_closed" (nothing is open to answer),
// "candidate_not_ready", "build_not_available".

#include "StandInRoutes.h"
#include "StandInState.h"

void installGoalStaffingRoutes(LocalServer& server, const StandInStatePtr& state);
